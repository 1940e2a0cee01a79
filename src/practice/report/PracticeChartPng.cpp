#include "practice/report/PracticeChart.h"

#include <vector>

#include "machine/Font.h"
#include "machine/ScreenPng.h"

namespace app {

namespace {

// The symbols as 8x8 pictures, a row a string ('#' ink).
using Bitmap = std::array<std::string_view, 8>;
constexpr Bitmap tick{".......#", "......##", ".....##.", "#...##..", "##.##...", ".###....", "..#.....", "........"};
constexpr Bitmap hourglass{"########", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.", "########"};
constexpr Bitmap cross{"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##", "........"};
constexpr Bitmap dot{"........", "........", "..####..", "..####..", "..####..", "..####..", "........", "........"};
constexpr Bitmap ring{"..####..", ".#....#.", "#......#", "#......#", "#......#", "#......#", ".#....#.", "..####.."};

class Canvas {
public:
    explicit Canvas(int scale)
        : scale_(scale), rgb_(static_cast<std::size_t>(chart::width * scale) * chart::height * scale * 3, 0xFF)
    {
    }

    void fill(int x, int y, int w, int h, std::uint32_t colour)
    {
        for (int py = y * scale_; py < (y + h) * scale_; ++py)
            for (int px = x * scale_; px < (x + w) * scale_; ++px)
                put(px, py, colour);
    }
    void frame(int x, int y, int w, int h, std::uint32_t colour)
    {
        fill(x, y, w, 1, colour);
        fill(x, y + h - 1, w, 1, colour);
        fill(x, y, 1, h, colour);
        fill(x + w - 1, y, 1, h, colour);
    }
    void write(int x, int y, std::string_view text, std::uint32_t colour)
    {
        for (char c : text) {
            const machine::FontGlyph& glyph = machine::fontGlyph(static_cast<unsigned char>(c));
            for (int row = 0; row < 8; ++row)
                for (int bit = 0; bit < 8; ++bit)
                    if ((glyph[static_cast<std::size_t>(row)] >> (7 - bit)) & 1)
                        fill(x + bit, y + row, 1, 1, colour);
            x += 8;
        }
    }
    void symbol(ChartSymbol s, int x, int y, std::uint32_t colour)
    {
        const Bitmap* bitmap = s == ChartSymbol::Tick        ? &tick
                               : s == ChartSymbol::Hourglass ? &hourglass
                               : s == ChartSymbol::Cross     ? &cross
                               : s == ChartSymbol::Dot       ? &dot
                               : s == ChartSymbol::Ring      ? &ring
                                                             : nullptr;
        if (!bitmap)
            return;
        for (int row = 0; row < 8; ++row)
            for (int bit = 0; bit < 8; ++bit)
                if ((*bitmap)[static_cast<std::size_t>(row)][static_cast<std::size_t>(bit)] == '#')
                    fill(x + bit, y + row, 1, 1, colour);
    }
    std::string png() const { return machine::rgbPng(rgb_, chart::width * scale_, chart::height * scale_); }

private:
    void put(int px, int py, std::uint32_t colour)
    {
        const std::size_t at = (static_cast<std::size_t>(py) * chart::width * scale_ + px) * 3;
        rgb_[at] = static_cast<std::uint8_t>(colour >> 16);
        rgb_[at + 1] = static_cast<std::uint8_t>(colour >> 8);
        rgb_[at + 2] = static_cast<std::uint8_t>(colour);
    }

    int scale_;
    std::vector<std::uint8_t> rgb_;
};

}  // namespace

std::string practiceChartPng(const PlayerTally& player, int scale)
{
    using namespace chart;
    Canvas canvas(scale);
    const std::string title = chartTitle(player);
    canvas.write((width - 8 * static_cast<int>(title.size())) / 2, 8, title, text);
    canvas.write(left - 18, top - 14, "+", text);
    for (int i = 0; i < factSide; ++i) {
        const std::string digit(1, static_cast<char>('0' + i));
        canvas.write(left + i * cellWidth + (cellWidth - 8) / 2, top - 14, digit, text);
        canvas.write(left - 18, top + i * cellHeight + 6, digit, text);
    }
    for (int a = 0; a < factSide; ++a)
        for (int b = 0; b < factSide; ++b) {
            const Fluency fluency = fluencyOf(player.fact(a, b));
            const ChartStyle& style = chartStyle(fluency);
            const int x = left + b * cellWidth, y = top + a * cellHeight;
            canvas.fill(x + 1, y + 1, cellWidth - 2, cellHeight - 2, style.fill);
            canvas.frame(x + 1, y + 1, cellWidth - 2, cellHeight - 2, line);
            canvas.write(x + 4, y + 6, std::to_string(a + b), style.ink);
            canvas.symbol(style.symbol, x + cellWidth - 13, y + 6, style.ink);
        }
    for (std::size_t i = 0; i < chartLegend.size(); ++i) {
        const ChartStyle& style = chartStyle(chartLegend[i]);
        const int x = left + static_cast<int>(i % 2) * 200, y = legendTop + static_cast<int>(i / 2) * legendRow;
        canvas.fill(x, y, 12, 12, style.fill);
        canvas.frame(x, y, 12, 12, line);
        canvas.symbol(style.symbol, x + 2, y + 2, style.ink);
        canvas.write(x + 18, y + 2, style.label, text);
    }
    return canvas.png();
}

}  // namespace app
