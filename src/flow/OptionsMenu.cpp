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

enum class Setting { SkillLevel, ProblemRange, RunTime, Joystick };

struct Option {
    Setting setting;
    int row;
    int highlightX;  // the block covers the value's cell and one pixel left of and above it
    int highlightY;
    std::string_view acceptedKeys;
};

constexpr std::array<Option, 4> options{{
    {Setting::SkillLevel, 8, 255, 55, "123456789"},
    {Setting::ProblemRange, 10, 255, 71, "369"},
    {Setting::RunTime, 12, 255, 87, "12345"},
    {Setting::Joystick, 14, 255, 103, "YNyn"},
}};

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

void printNumberedOption(machine::Machine& machine, int row, std::string_view text, std::int16_t value)
{
    printAt(machine, row, 6, text, NewLine::No);
    machine.tabToColumn(valueColumn - 1);  // the number's sign blank goes before the column
    machine.printNumber(value);
}

void drawMenu(machine::Machine& machine, const play::GameSettings& settings)
{
    machine.clearScreen();
    printAt(machine, 2, 14, "VELLOQUINTARIX", NewLine::No);
    printAt(machine, 5, 11, "GAME CONTROL OPTIONS", NewLine::No);
    printNumberedOption(machine, 8, "1.  SKILL LEVEL 1..9", settings.skillLevel);
    printNumberedOption(machine, 10, "2.  PROBLEM RANGE 3,6,9", settings.problemRange);
    printNumberedOption(machine, 12, "3.  RUN TIME (MIN) 1..5", settings.runTimeMinutes);
    printAt(machine, 14, 6, "4.  JOYSTICK CONTROL", NewLine::No);
    machine.tabToColumn(valueColumn);
    machine.printText(yesNo(settings.joystickControl), NewLine::No);
    printAt(machine, 16, 6, "5.  EXIT GAME CONTROL", NewLine::No);
    printAt(machine, 21, 10, "PRESS NUMBER OF OPTION", NewLine::Yes);
    printAt(machine, 22, 12, "YOU WISH TO CHANGE", NewLine::Yes);
}

// Waits with the marker beside the prompt for "1" to "5"; the marker is gone on return.
int chooseOption(machine::Machine& machine, play::ImageSet& images)
{
    drawMarker(machine);
    machine.captureImage(markerLeft, markerTop, markerRight, markerBottom, cursorBlockBytes, images.cursorBlock);
    std::string key;
    do
        key = nextKey(machine);
    while (!isOneOf(key, "12345"));
    machine.drawImage(markerLeft, markerTop, images.cursorBlock, DrawMode::Xor);
    return key[0] - '0';
}

// Shows the option's value inverted until one of its keys is typed, then writes
// the setting and its new value.
void changeSetting(machine::Machine& machine, RunRecords& records, const Option& option)
{
    machine.drawImage(option.highlightX, option.highlightY, records.images.cursorBlock, DrawMode::Xor);
    std::string key;
    do {
        machine.setTextPosition(option.row, valueColumn);
        key = nextKey(machine);
    } while (!isOneOf(key, option.acceptedKeys));
    machine.drawImage(option.highlightX, option.highlightY, records.images.cursorBlock, DrawMode::Xor);

    play::GameSettings& settings = records.settings;
    auto digit = static_cast<std::int16_t>(key[0] - '0');
    switch (option.setting) {
    case Setting::SkillLevel:
        settings.skillLevel = digit;
        break;
    case Setting::ProblemRange:
        settings.problemRange = digit;
        break;
    case Setting::RunTime:
        settings.runTimeMinutes = digit;
        break;
    case Setting::Joystick:
        settings.joystickControl = (key == "Y" || key == "y") ? -1 : 0;
        machine.printText(yesNo(settings.joystickControl), NewLine::No);  // y and n echo in upper case
        return;
    }
    machine.printText(key, NewLine::No);
}

}  // namespace

ScreenId optionsMenu(machine::Machine& machine, RunRecords& records)
{
    drawMenu(machine, records.settings);
    for (int choice = chooseOption(machine, records.images); choice != 5;
         choice = chooseOption(machine, records.images))
        changeSetting(machine, records, options[static_cast<std::size_t>(choice - 1)]);
    machine.setColors(15, 0);  // the title is shown on white again
    return ScreenId::Title;
}

}  // namespace flow
