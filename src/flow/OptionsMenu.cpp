#include <array>
#include <string>

#include "flow/Marker.h"
#include "flow/Screens.h"

namespace flow {

namespace {

using machine::DrawMode;
using machine::NewLine;

constexpr int cursorBlockBytes = 32;

// Every value stands in this column of its option's row.
constexpr int valueColumn = 33;

enum class ValueKind { Number, YesNo };

// A row of the menu: the option's text, the keys that set it and the setting
// they set. The option's number is its place in the table.
struct Option {
    int row;
    std::string_view text;
    std::string_view acceptedKeys;
    std::int16_t play::GameSettings::*setting;
    ValueKind kind;
};

constexpr std::array<Option, 4> options{{
    {8, "1.  SKILL LEVEL 1..9", "123456789", &play::GameSettings::skillLevel, ValueKind::Number},
    {10, "2.  PROBLEM RANGE 3,6,9", "369", &play::GameSettings::problemRange, ValueKind::Number},
    {12, "3.  RUN TIME (MIN) 1..5", "12345", &play::GameSettings::runTimeMinutes, ValueKind::Number},
    {14, "4.  JOYSTICK CONTROL", "YNyn", &play::GameSettings::joystickControl, ValueKind::YesNo},
}};
// The row after the options leaves the menu.
constexpr int exitChoice = static_cast<int>(options.size()) + 1;
constexpr int exitRow = options.back().row + 2;
constexpr std::string_view exitText = "5.  EXIT GAME CONTROL";
static_assert(exitText[0] == '0' + exitChoice);

// The inverted block covers the value's cell and one pixel left of and above it.
constexpr int highlightX = (valueColumn - 1) * machine::textCellPixels - 1;
int highlightY(const Option& option) { return (option.row - 1) * machine::textCellPixels - 1; }

// Polls until a key arrives; the joystick button is not read on this screen.
std::string nextKey(machine::Machine& machine)
{
    for (;;) {
        std::string key = machine.pollKey();
        if (!key.empty())
            return key;
        machine.sleepBetweenPolls();
    }
}

// Only single characters count; an extended key starts with code 0 and is never one of them.
bool isOneOf(const std::string& key, std::string_view accepted)
{
    return key.size() == 1 && key[0] != '\0' && accepted.find(key[0]) != std::string_view::npos;
}

std::string_view yesNo(std::int16_t flag) { return flag != 0 ? "Y" : "N"; }

void printAt(machine::Machine& machine, int row, int column, std::string_view text, NewLine newLine)
{
    machine.setTextPosition(row, column);
    machine.printText(text, newLine);
}

void printOption(machine::Machine& machine, const Option& option, const play::GameSettings& settings)
{
    printAt(machine, option.row, 6, option.text, NewLine::No);
    const std::int16_t value = settings.*option.setting;
    switch (option.kind) {
    case ValueKind::Number:
        machine.tabToColumn(valueColumn - 1);  // the number's sign blank goes before the column
        machine.printNumber(value);
        break;
    case ValueKind::YesNo:
        machine.tabToColumn(valueColumn);
        machine.printText(yesNo(value), NewLine::No);
        break;
    }
}

void drawMenu(machine::Machine& machine, const play::GameSettings& settings)
{
    machine.clearScreen();
    printAt(machine, 2, 14, "VELLOQUINTARIX", NewLine::No);
    printAt(machine, 5, 11, "GAME CONTROL OPTIONS", NewLine::No);
    for (const Option& option : options)
        printOption(machine, option, settings);
    printAt(machine, exitRow, 6, exitText, NewLine::No);
    printAt(machine, 21, 10, "PRESS NUMBER OF OPTION", NewLine::Yes);
    printAt(machine, 22, 12, "YOU WISH TO CHANGE", NewLine::Yes);
}

// Waits with the marker beside the prompt for the number of an option or of
// the exit; the marker is gone on return.
int chooseOption(machine::Machine& machine, play::ImageSet& images)
{
    constexpr std::string_view choices = std::string_view("123456789").substr(0, exitChoice);
    drawMarker(machine);
    machine.captureImage(markerLeft, markerTop, markerRight, markerBottom, cursorBlockBytes, images.cursorBlock);
    std::string key;
    do
        key = nextKey(machine);
    while (!isOneOf(key, choices));
    machine.drawImage(markerLeft, markerTop, images.cursorBlock, DrawMode::Xor);
    return key[0] - '0';
}

// Shows the option's value inverted until one of its keys is typed, then writes
// the setting and its new value.
void changeSetting(machine::Machine& machine, RunRecords& records, const Option& option)
{
    machine.drawImage(highlightX, highlightY(option), records.images.cursorBlock, DrawMode::Xor);
    std::string key;
    do {
        machine.setTextPosition(option.row, valueColumn);
        key = nextKey(machine);
    } while (!isOneOf(key, option.acceptedKeys));
    machine.drawImage(highlightX, highlightY(option), records.images.cursorBlock, DrawMode::Xor);

    std::int16_t& value = records.settings.*option.setting;
    switch (option.kind) {
    case ValueKind::Number:
        value = static_cast<std::int16_t>(key[0] - '0');
        machine.printText(key, NewLine::No);
        break;
    case ValueKind::YesNo:
        value = (key == "Y" || key == "y") ? -1 : 0;
        machine.printText(yesNo(value), NewLine::No);  // y and n echo in upper case
        break;
    }
}

}  // namespace

ScreenId optionsMenu(machine::Machine& machine, RunRecords& records)
{
    drawMenu(machine, records.settings);
    for (int choice = chooseOption(machine, records.images); choice != exitChoice;
         choice = chooseOption(machine, records.images))
        changeSetting(machine, records, options[static_cast<std::size_t>(choice - 1)]);
    machine.setColors(15, 0);  // the title is shown on white again
    return ScreenId::Title;
}

}  // namespace flow
