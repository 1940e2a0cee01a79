/*
 * Draws text, lines, boxes and packed images into one screen of two-bit pixels, and ends the
 * program with a report. Drawing changes screen_ in memory and sets screenChanged_ without calling
 * the host. Text runs from printText through putCharacter to newLine, which share one cursor and
 * keep it inside the grid. Refused arguments go to stopWithError, which prints its report through
 * that same text path. Both endings close the image file and stop the tone before they throw
 * ProgramEnd.
 */
#include "machine/Machine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "machine/ErrorMessages.h"
#include "machine/Font.h"
#include "machine/MachineParts.h"
#include "machine/RandomNumbers.h"
#include "machine/Trace.h"
#include "machine/UserMessage.h"

namespace machine {

namespace {

int clampX(int x) { return std::clamp(x, 0, screenWidth - 1); }
int clampY(int y) { return std::clamp(y, 0, screenHeight - 1); }
bool onScreen(int x, int y) { return x >= 0 && x < screenWidth && y >= 0 && y < screenHeight; }

// Eight hex digits that tell which call of the game failed: a hash of the
// calling source file's name, then the line. Only the file's own name counts,
// so the digits do not depend on where the source was built.
std::string errorAddress(CallSite where)
{
    std::string_view file = where.file;
    if (auto slash = file.find_last_of("/\\"); slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : file)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // Folds the upper half of the hash into the lower, so that all 32 bits have a say in the four
    // digits.
    unsigned segment = (hash ^ (hash >> 16)) & 0xFFFF;
    unsigned offset = static_cast<unsigned>(where.line) & 0xFFFF;
    char text[10];
    std::snprintf(text, sizeof text, "%04X:%04X", segment, offset);
    return text;
}

}  // namespace

Machine::Machine(Host& host, std::string dataFolder, std::string missingFileAdvice)
    : host_(host),
      files_(std::make_unique<DataFiles>(DataFiles{std::move(dataFolder), std::move(missingFileAdvice), {}, {}})),
      random_(std::make_unique<RandomEngine>())
{
    startClock();
    seedRandom(startupSeed(host_.timeOfDayAtStartMicros()));
    trace_ = host_.trace();
    // Without a trace, input_ keeps its default and points straight at keys_; with one, input
    // passes through the tracer first.
    if (trace_) {
        tracedInput_ = std::make_unique<TracedInput>(keys_, *trace_, host_);
        input_ = tracedInput_.get();
    }
}

// Defined here, not in the header, because the unique_ptr members hold types that are only
// declared there and need to be complete to be deleted.
Machine::~Machine() = default;

void Machine::enterGraphicsMode()
{
    // A repeated call leaves the picture and the cursor as they are.
    if (graphicsMode_)
        return;
    graphicsMode_ = true;
    screen_ = Screen{};
    screenChanged_ = true;
    cursor_ = TextCursor{};
}

void Machine::setColors(int background, int palette, CallSite where)
{
    if (background < 0 || background > 255 || palette < 0 || palette > 255)
        stopWithError(errors::illegalFunctionCall, where);
    // Values up to 255 are accepted but wrap: background 17 gives 1, palette 2 gives 0.
    colors_ = Colors{background % 16, palette % 2};
    screenChanged_ = true;
}

void Machine::clearScreen()
{
    screen_.pixels.fill(0);
    screenChanged_ = true;
    cursor_ = TextCursor{};
}

void Machine::setTextPosition(int row, int column, CallSite where)
{
    if (row < 1 || row > textRows || column < 1 || column > textColumns)
        stopWithError(errors::illegalFunctionCall, where);
    cursor_ = TextCursor{row, column};
}

void Machine::printText(std::string_view text, NewLine newLine)
{
    // A text that does not fit in the rest of the row starts on the next one,
    // unless the row is still empty.
    auto columnsLeft = static_cast<std::size_t>(textColumns + 1 - cursor_.column);
    // The cursor's own column counts as free: with 40 columns and the cursor at 38, three
    // characters still fit. A text longer than a whole row wraps inside putCharacter.
    if (cursor_.column != 1 && text.size() > columnsLeft)
        this->newLine();
    for (char c : text)
        putCharacter(static_cast<unsigned char>(c));
    if (newLine == NewLine::Yes)
        this->newLine();
}

void Machine::printNumber(int value)
{
    std::string text = value < 0 ? "-" : " ";
    // Widened before the sign is turned, since negating the lowest int would overflow. A positive
    // number gets a space where the minus would stand.
    text += std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    text += ' ';
    printText(text, NewLine::No);
}

void Machine::tabToColumn(int column)
{
    // Columns beyond the row wrap around: with 40 columns, 41 becomes 1 and 85 becomes 5. Anything
    // below 1 counts as 1.
    int target = column < 1 ? 1 : (column - 1) % textColumns + 1;
    if (cursor_.column > target)
        newLine();
    while (cursor_.column < target)
        putCharacter(' ');
}

void Machine::putCharacter(unsigned char c)
{
    const FontGlyph& glyph = fontGlyph(c);
    int left = textCellPixels * (cursor_.column - 1);
    int top = textCellPixels * (cursor_.row - 1);
    // Writes the whole cell, with colour 0 where the glyph has no dot, so a character replaces
    // what was under it and a space erases.
    for (int y = 0; y < textCellPixels; ++y)
        for (int x = 0; x < textCellPixels; ++x)
            screen_.at(left + x, top + y) = (glyph[y] >> (7 - x)) & 1 ? 3 : 0;
    screenChanged_ = true;
    // The wrap happens as soon as the last column is filled, not at the next character, so the
    // column stays within the grid between calls.
    if (++cursor_.column > textColumns)
        newLine();
}

void Machine::newLine()
{
    constexpr int scrollRow = textRows - 1;  // row 25 stays where it is
    cursor_.column = 1;
    if (cursor_.row < scrollRow) {
        ++cursor_.row;
        return;
    }
    // Also brings a cursor on the bottom row back up to the scrolling part, which moves up by one
    // row of text even then.
    cursor_.row = scrollRow;
    auto pixels = screen_.pixels.begin();
    constexpr int rowPixels = textCellPixels * screenWidth;
    // The ranges overlap, which std::copy allows here because the destination begins before the
    // source.
    std::copy(pixels + rowPixels, pixels + scrollRow * rowPixels, pixels);
    std::fill(pixels + (scrollRow - 1) * rowPixels, pixels + scrollRow * rowPixels, 0);
    screenChanged_ = true;
}

void Machine::drawLine(int x1, int y1, int x2, int y2, int colour)
{
    // Each end is clamped by itself, so a line that leaves the screen is bent towards the edge
    // instead of being cut off there.
    x1 = clampX(x1), x2 = clampX(x2), y1 = clampY(y1), y2 = clampY(y2);
    auto value = static_cast<std::uint8_t>(colour & 3);
    // Step along the longer axis; the shorter one moves each time the error,
    // starting at half the longer length, reaches the longer length.
    int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    int sx = x2 < x1 ? -1 : 1, sy = y2 < y1 ? -1 : 1;
    bool alongX = dx >= dy;
    int longer = alongX ? dx : dy, shorter = alongX ? dy : dx;
    // From (0,0) to (4,2) the error starts at 2 and the line visits (1,1), (2,1), (3,2) and (4,2).
    // When both ends are equal the loop does not run and the single pixel below is all that is
    // drawn.
    int error = longer / 2;
    int x = x1, y = y1;
    screen_.at(x, y) = value;
    screenChanged_ = true;
    for (int step = 0; step < longer; ++step) {
        (alongX ? x : y) += alongX ? sx : sy;
        error += shorter;
        if (error >= longer) {
            error -= longer;
            (alongX ? y : x) += alongX ? sy : sx;
        }
        screen_.at(x, y) = value;
    }
}

void Machine::fillBox(int x1, int y1, int x2, int y2, int colour)
{
    // A box wholly outside still paints the edge pixels it is clamped to.
    x1 = clampX(x1), x2 = clampX(x2), y1 = clampY(y1), y2 = clampY(y2);
    auto value = static_cast<std::uint8_t>(colour & 3);
    screenChanged_ = true;
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
            screen_.at(x, y) = value;
}

void Machine::setPixel(int x, int y, int colour)
{
    if (!onScreen(x, y))
        return;
    screen_.at(x, y) = static_cast<std::uint8_t>(colour & 3);
    screenChanged_ = true;
}

// The -1 for a place off the screen cannot be confused with a colour, as the drawing methods store
// 0 to 3.
int Machine::pixelAt(int x, int y) const { return onScreen(x, y) ? screen_.at(x, y) : -1; }

void Machine::captureImage(int x1, int y1, int x2, int y2, int capacityBytes, ImageBuffer into, CallSite where)
{
    // The game captures only on-screen rectangles; anything else would read
    // off the screen.
    if (!onScreen(x1, y1) || !onScreen(x2, y2))
        stopWithError(errors::illegalFunctionCall, where);
    int left = std::min(x1, x2), top = std::min(y1, y2);
    int width = std::abs(x2 - x1) + 1, rows = std::abs(y2 - y1) + 1;
    // A capacity beyond the array counts as the array's size: a block that
    // fits is taken, and nothing is ever written past the array.
    const std::size_t capacity = std::min(static_cast<std::size_t>(std::max(capacityBytes, 0)), 2 * into.size());
    // Checked before the first write, so a refused capture leaves the array untouched.
    if (static_cast<std::size_t>(imageBytesFor(width, rows)) > capacity)
        stopWithError(errors::illegalFunctionCall, where);

    // The header holds the width in bits, two for each pixel, then the number of rows; drawImage
    // reads both back.
    into[0] = static_cast<std::int16_t>(2 * width);
    into[1] = static_cast<std::int16_t>(rows);
    int rowBytes = rowBytesFor(2 * width);
    std::size_t k = 0;
    for (int y = top; y < top + rows; ++y) {
        for (int byte = 0; byte < rowBytes; ++byte, ++k) {
            std::uint8_t packed = 0;
            for (int i = 0; i < 4; ++i) {
                int x = 4 * byte + i;
                // The leftmost pixel takes the top two bits, and places beyond the width stay 0: a
                // row of 1, 2, 3 packs to binary 01101100.
                if (x < width)
                    packed |= static_cast<std::uint8_t>(screen_.at(left + x, y) << (6 - 2 * i));
            }
            setImageByte(into, k, packed);
        }
    }
    if (k % 2 == 1)
        setImageByte(into, k, 0);  // the rest of the last word
}

void Machine::drawImage(int x, int y, ImageView image, DrawMode mode, CallSite where)
{
    // Refuse whatever would write off the screen or read past the image.
    if (image.size() < 2)
        stopWithError(errors::illegalFunctionCall, where);
    int widthBits = image[0], rows = image[1];
    if (widthBits < 0 || rows < 0 || x < 0 || y < 0)
        stopWithError(errors::illegalFunctionCall, where);
    int width = widthBits / 2;
    int rowBytes = rowBytesFor(widthBits);
    // The width is subtracted from the screen's instead of added to x, so that a huge x cannot
    // overflow the sum. The image has two header words, so its pixels have 2 * (size - 2) bytes.
    if (x > screenWidth - width || y > screenHeight - rows ||
        static_cast<std::size_t>(rows) * static_cast<std::size_t>(rowBytes) > 2 * (image.size() - 2))
        stopWithError(errors::illegalFunctionCall, where);
    // With no width, x may equal screenWidth, a place that must not be looked up in the loop
    // below.
    if (width == 0)
        return;
    screenChanged_ = true;

    std::size_t rowStart = 0;
    for (int row = 0; row < rows; ++row, rowStart += static_cast<std::size_t>(rowBytes)) {
        std::uint8_t* line = &screen_.at(x, y + row);
        for (int i = 0; i < width; ++i) {
            // Pixel 5 of a row lies in its byte 1, shifted down by 4.
            auto pixel = static_cast<std::uint8_t>((imageByte(image, rowStart + i / 4) >> (6 - 2 * (i % 4))) & 3);
            // Drawing the same image twice with Xor at one place brings back what was there
            // before.
            line[i] = mode == DrawMode::Xor ? static_cast<std::uint8_t>(line[i] ^ pixel) : pixel;
        }
    }
}

void Machine::exitProgram()
{
    stopEverything();
    throw ProgramEnd{0};
}

void Machine::stopWithError(std::string_view message, CallSite where) { stopWithFileError(message, {}, where); }

void Machine::stopWithFileError(std::string_view message, std::string_view detail, CallSite where)
{
    std::string report{message};
    report += " at address ";
    report += errorAddress(where);
    // The report begins on a row of its own, wherever the game had left the cursor.
    newLine();
    printText(report, NewLine::Yes);
    newLine();
    endWithReport(report, 1, KeepReport::UntilKey, detail);
}

void Machine::stopEverything()
{
    closeImageFile();
    host_.stopTone();
    // Forgets the end of the tone just cut off.
    toneEndMicros_ = 0;
}

void Machine::endWithReport(std::string_view report, int exitStatus, KeepReport keep, std::string_view detail)
{
    // Told before the host is called, because showing the final report may last until a key is
    // pressed.
    tellUser(report);
    if (!detail.empty())
        tellUser(detail);
    stopEverything();
    if (keep == KeepReport::UntilKey) {
        // Closing the window while the report shows must not turn the
        // failure into a success.
        try {
            if (!detail.empty())
                host_.explainEnd(detail);
            host_.showFinalReport(screen_, colors_);
        } catch (const ProgramEnd&) {
        }
    }
    // Carries the caller's status even when the host has thrown a ProgramEnd of its own above.
    throw ProgramEnd{exitStatus};
}

}  // namespace machine
