/*
 * Draws the chart into a buffer of RGB bytes and encodes that as a PNG. The painter's calls come
 * in chart pixels; boxes, letters and symbols all end in fill, the one place that turns them into
 * picture pixels, and put writes the three bytes of each. The buffer, the row length in put and
 * the size given to the encoder all come from the chart's size and the same scale, and must change
 * together.
 */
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

// A switch, so that the compiler names a symbol without its picture.
const Bitmap* bitmapOf(ChartSymbol s)
{
    switch (s) {
    case ChartSymbol::Tick: return &tick;
    case ChartSymbol::Hourglass: return &hourglass;
    case ChartSymbol::Cross: return &cross;
    case ChartSymbol::Dot: return &dot;
    case ChartSymbol::Ring: return &ring;
    // No picture: symbol() then draws nothing.
    case ChartSymbol::None: return nullptr;
    }
    return nullptr;
}

// The chart as a picture: its text in the game's 8x8 font, each pixel drawn
// scale x scale.
class PngPainter final : public ChartPainter {
public:
    // Three bytes a pixel, all 0xFF at first, which is white. The cast makes the later factors
    // multiply as size_t, not int.
    explicit PngPainter(int scale)
        : scale_(scale), rgb_(static_cast<std::size_t>(chart::width * scale) * chart::height * scale * 3, 0xFF)
    {
    }

    void paper(std::uint32_t colour) override { fill({0, 0, chart::width, chart::height}, colour); }
    // Every edge is drawn solid: a cell never shown is told by its white and
    // its missing symbol.
    void box(ChartBox b, std::uint32_t colour, std::uint32_t edge, ChartEdge) override
    {
        // The order matters: the filling covers the whole box, and the four edges are then drawn
        // over its outermost pixels.
        fill(b, colour);
        fill({b.x, b.y, b.width, 1}, edge);
        fill({b.x, b.y + b.height - 1, b.width, 1}, edge);
        fill({b.x, b.y, 1, b.height}, edge);
        fill({b.x + b.width - 1, b.y, 1, b.height}, edge);
    }
    void text(int x, int y, std::string_view text, std::uint32_t colour, ChartAnchor anchor) override
    {
        // Half the text's width at 8 pixels a letter: a text of 10 letters starts 40 pixels to the
        // left of x.
        if (anchor == ChartAnchor::Middle)
            x -= 4 * static_cast<int>(text.size());
        for (char c : text) {
            // A plain char may be signed, so without the cast a byte above 127 would turn
            // negative.
            const machine::FontGlyph& glyph = machine::fontGlyph(static_cast<unsigned char>(c));
            // Each glyph row is a byte with its highest bit leftmost, hence the shift by 7 - bit.
            for (int row = 0; row < 8; ++row)
                for (int bit = 0; bit < 8; ++bit)
                    if ((glyph[static_cast<std::size_t>(row)] >> (7 - bit)) & 1)
                        fill({x + bit, y + row, 1, 1}, colour);
            x += 8;
        }
    }
    void symbol(ChartSymbol s, int x, int y, std::uint32_t colour) override
    {
        const Bitmap* bitmap = bitmapOf(s);
        if (!bitmap)
            return;
        for (int row = 0; row < 8; ++row)
            for (int bit = 0; bit < 8; ++bit)
                if ((*bitmap)[static_cast<std::size_t>(row)][static_cast<std::size_t>(bit)] == '#')
                    fill({x + bit, y + row, 1, 1}, colour);
    }
    // A PNG has no place for the names of its parts, so items leave no trace.
    void beginItem(std::string_view) override {}
    void endItem() override {}

    std::string png() const { return machine::rgbPng(rgb_, chart::width * scale_, chart::height * scale_); }

private:
    void fill(ChartBox b, std::uint32_t colour)
    {
        // At scale 2 the chart pixel (3, 1) covers the picture's columns 6 and 7 in its rows 2 and
        // 3.
        for (int py = b.y * scale_; py < (b.y + b.height) * scale_; ++py)
            for (int px = b.x * scale_; px < (b.x + b.width) * scale_; ++px)
                put(px, py, colour);
    }
    void put(int px, int py, std::uint32_t colour)
    {
        // Rows lie one after another from the top, without padding: pixel (5, 0) starts at byte
        // 15.
        const std::size_t at = (static_cast<std::size_t>(py) * chart::width * scale_ + px) * 3;
        // Red, green, blue from the high byte down; the casts drop the higher bits, so 0x0072B2 is
        // stored as 00, 72, B2.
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
    PngPainter painter(scale);
    paintChart(player, painter);
    return painter.png();
}

}  // namespace app
