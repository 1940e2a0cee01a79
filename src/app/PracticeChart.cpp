/*
 * Draws the tally of addition facts as a picture on a game screen and writes it as a PNG. The
 * drawing helpers set colour numbers straight into the screen's pixels, later ones over earlier
 * ones, so a cell is filled before its sum is written on it. Each fact's tally is judged against
 * one slowness limit taken from the whole log, and the judgement picks the cell's colour.
 */
#include "app/PracticeChart.h"

#include <string>
#include <string_view>

#include "app/PracticeSummary.h"
#include "machine/Font.h"
#include "machine/ScreenPng.h"

namespace app {

namespace {

constexpr int black = 0, green = 1, red = 2, brown = 3;
constexpr int cellWidth = 24, cellHeight = 14;
constexpr int tableLeft = 48, tableTop = 24;
constexpr int glyphSize = 8;

// Does not clip, unlike write: the whole rectangle must lie on the screen.
void fill(machine::Screen& screen, int x, int y, int width, int height, int colour)
{
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            screen.at(column, row) = static_cast<std::uint8_t>(colour);
}

// The text's glyph pixels in the colour; the rest stays as it was.
void write(machine::Screen& screen, int x, int y, std::string_view text, int colour)
{
    // Pixels past the right or bottom edge are dropped, but x and y must not be negative. A glyph
    // row's highest bit is its leftmost pixel.
    for (char c : text) {
        const machine::FontGlyph& glyph = machine::fontGlyph(static_cast<unsigned char>(c));
        for (int row = 0; row < glyphSize; ++row)
            for (int bit = 0; bit < glyphSize; ++bit)
                if ((glyph[static_cast<std::size_t>(row)] >> (7 - bit)) & 1 && x + bit < machine::screenWidth &&
                    y + row < machine::screenHeight)
                    screen.at(x + bit, y + row) = static_cast<std::uint8_t>(colour);
        x += glyphSize;
    }
}

int colourOf(Knowledge knowledge)
{
    switch (knowledge) {
    case Knowledge::Known: return green;
    case Knowledge::Shaky: return brown;
    case Knowledge::Missed: return red;
    case Knowledge::NotAnswered: return black;
    }
    // Reached only by a value outside the enumerators.
    return black;
}

// Moves x on to where the next entry starts: KNOWN at 16 takes 12 + 5 * 8 + 16 = 68, so the next
// begins at 84.
void legendEntry(machine::Screen& screen, int& x, int y, int colour, std::string_view label)
{
    fill(screen, x, y, glyphSize, glyphSize, colour);
    write(screen, x + 12, y, label, brown);
    x += 12 + glyphSize * static_cast<int>(label.size()) + 16;
}

}  // namespace

machine::Screen practiceChart(const PracticeLog& log)
{
    machine::Screen screen;
    const std::string title = "SUMS PRACTISED IN " + std::to_string(log.games.size()) +
                              (log.games.size() == 1 ? " GAME" : " GAMES");
    write(screen, (machine::screenWidth - glyphSize * static_cast<int>(title.size())) / 2, 2, title, brown);

    write(screen, tableLeft - 16, tableTop - 11, "+", brown);
    const auto slowAbove = slowAboveMicros(log);
    for (int i = 0; i < factSide; ++i) {
        const std::string digit(1, static_cast<char>('0' + i));
        write(screen, tableLeft + i * cellWidth + (cellWidth - glyphSize) / 2, tableTop - 11, digit, brown);
        write(screen, tableLeft - 16, tableTop + i * cellHeight + 3, digit, brown);
    }
    for (int a = 0; a < factSide; ++a) {
        for (int b = 0; b < factSide; ++b) {
            // 3 + 4 is at x = 48 + 4 * 24 = 144, y = 24 + 3 * 14 = 66; 4 + 3 has a cell and a
            // tally of its own.
            const int x = tableLeft + b * cellWidth, y = tableTop + a * cellHeight;
            const int colour = colourOf(knowledgeOf(log.fact(a, b), slowAbove));
            const std::string sum = std::to_string(a + b);
            const int textX = x + (cellWidth - glyphSize * static_cast<int>(sum.size())) / 2;
            // Black stands for a fact not answered; a black sum on it would be invisible, hence
            // the dot.
            if (colour == black) {
                fill(screen, x + cellWidth / 2 - 1, y + cellHeight / 2 - 1, 2, 2, brown);  // not yet shot at: a dot
                continue;
            }
            // One pixel is left free on each side, so neighbouring cells stay two pixels apart.
            fill(screen, x + 1, y + 1, cellWidth - 2, cellHeight - 2, colour);
            write(screen, textX, y + 3, sum, black);
        }
    }

    int x = 16;
    const int legendTop = tableTop + factSide * cellHeight + 8;
    legendEntry(screen, x, legendTop, green, "KNOWN");
    legendEntry(screen, x, legendTop, brown, "SLOW/SHAKY");
    legendEntry(screen, x, legendTop, red, "OFTEN WRONG");
    constexpr std::string_view howToRead = "ROW + COLUMN = SUM.  DOT: NOT SHOT AT";
    write(screen, (machine::screenWidth - glyphSize * static_cast<int>(howToRead.size())) / 2, legendTop + 14,
          howToRead, brown);
    return screen;
}

bool writePracticeChart(const PracticeLog& log, const std::filesystem::path& file,
                        const std::vector<std::filesystem::path>& inputs, std::string& why)
{
    // The screen holds only colour numbers; practiceChartColors selects the palette that makes 1,
    // 2 and 3 green, red and brown.
    return machine::writeScreenPng(practiceChart(log), practiceChartColors, file, inputs, why);
}

}  // namespace app
