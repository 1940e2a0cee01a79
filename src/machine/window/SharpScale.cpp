/*
 * Places a 4:3 picture in a window, finds what changed between two screens and redraws only the
 * picture pixels that a screen rectangle affects. The constructor works out once, for every output
 * column and row, which screen pixels it takes and in what share, so a new picture size needs a
 * new SharpScale. draw uses those tables twice: to turn the screen rectangle into a picture
 * rectangle, and to colour the pixels in it. changedRect answers in screen pixels, as draw
 * expects, while pictureRectIn answers in window pixels.
 */
#include "machine/window/SharpScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace machine::window {

PixelRect pictureRectIn(int width, int height)
{
    int w = width, h = height;
    // The tighter side keeps its length and the other follows: 1920x1080 is wider than 4:3, so w
    // becomes 1440 and the picture starts at x 240, y 0.
    if (static_cast<long>(w) * 3 > static_cast<long>(h) * 4)
        w = h * 4 / 3;
    else
        h = w * 3 / 4;
    // The division can give 0, as for a 1x1 window, where h is 1 * 3 / 4.
    w = std::max(w, 1);
    h = std::max(h, 1);
    return {(width - w) / 2, (height - h) / 2, w, h};
}

std::optional<PixelRect> changedRect(const Screen& before, const Screen& after)
{
    auto row = [](const Screen& s, int y) { return s.pixels.data() + y * screenWidth; };
    int top = 0;
    while (top < screenHeight && std::memcmp(row(before, top), row(after, top), screenWidth) == 0)
        ++top;
    if (top == screenHeight)
        return std::nullopt;
    int bottom = screenHeight - 1;
    // Needs no bound: row top is known to differ, so the search ends there at the latest.
    while (std::memcmp(row(before, bottom), row(after, bottom), screenWidth) == 0)
        --bottom;
    // An empty span to begin with; each row is then searched only outside the columns already
    // found, so the span can only widen.
    int left = screenWidth, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const std::uint8_t* a = row(before, y);
        const std::uint8_t* b = row(after, y);
        for (int x = 0; x < left; ++x)
            if (a[x] != b[x]) {
                left = x;
                break;
            }
        for (int x = screenWidth - 1; x > right; --x)
            if (a[x] != b[x]) {
                right = x;
                break;
            }
    }
    return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

std::vector<SharpScale::Tap> SharpScale::taps(int screenSize, int outputSize)
{
    // Rounded up, so the enlarged image is never smaller than the output. For 320 to 480 the
    // multiple is 2 and the step 640 / 480: output pixel 1 falls at 1.5, between enlarged pixels 1
    // and 2, and so takes screen pixels 0 and 1 with weight 128.
    const int multiple = std::max(1, (outputSize + screenSize - 1) / screenSize);
    const int enlarged = screenSize * multiple;
    const double step = static_cast<double>(enlarged) / outputSize;
    std::vector<Tap> result(static_cast<std::size_t>(outputSize));
    for (int i = 0; i < outputSize; ++i) {
        // Where the output pixel's centre falls in the enlarged image, as a
        // linear filter samples it.
        const double u = std::max(0.0, (i + 0.5) * step - 0.5);
        const int u0 = std::min(static_cast<int>(u), enlarged - 1);
        const int u1 = std::min(u0 + 1, enlarged - 1);
        Tap& tap = result[static_cast<std::size_t>(i)];
        tap.first = static_cast<std::uint16_t>(u0 / multiple);
        tap.second = static_cast<std::uint16_t>(u1 / multiple);
        tap.weight = tap.first == tap.second ? 0 : static_cast<std::uint16_t>(std::lround((u - u0) * 256));
        // Without a share the second pixel must not count, or reach would include outputs that do
        // not depend on it.
        if (tap.weight == 0)
            tap.second = tap.first;
    }
    return result;
}

// Sizes below 1 become 1, because taps divides by the output size.
SharpScale::SharpScale(int width, int height)
    : columns_(taps(screenWidth, std::max(width, 1))), rows_(taps(screenHeight, std::max(height, 1)))
{
}

std::pair<int, int> SharpScale::reach(const std::vector<Tap>& taps, int from, int to)
{
    // Both taps of an output pixel only grow along the picture.
    const auto first = std::partition_point(taps.begin(), taps.end(), [from](const Tap& t) { return t.second < from; });
    // The end is exclusive, hence the -1 below; when no output pixel qualifies, the last index
    // comes out one less than the first.
    const auto end = std::partition_point(first, taps.end(), [to](const Tap& t) { return t.first <= to; });
    return {static_cast<int>(first - taps.begin()), static_cast<int>(end - taps.begin()) - 1};
}

namespace {

std::uint32_t blend(std::uint32_t a, std::uint32_t b, unsigned weight)
{
    // Returns a with its own top byte, whereas a real blend always sets that byte to 0xFF.
    if (weight == 0 || a == b)
        return a;
    const unsigned keep = 256 - weight;
    const std::uint32_t red = (((a >> 16) & 0xFF) * keep + ((b >> 16) & 0xFF) * weight) >> 8;
    const std::uint32_t green = (((a >> 8) & 0xFF) * keep + ((b >> 8) & 0xFF) * weight) >> 8;
    const std::uint32_t blue = ((a & 0xFF) * keep + (b & 0xFF) * weight) >> 8;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

}  // namespace

PixelRect SharpScale::draw(const Screen& screen, const std::array<std::uint32_t, 4>& rgb, PixelRect screenRect,
                           std::uint32_t* out, std::size_t stride) const
{
    // Plain names, not structured bindings: the page's compiler does not let a lambda take those.
    const std::pair<int, int> across = reach(columns_, screenRect.x, screenRect.x + screenRect.w - 1);
    const std::pair<int, int> down = reach(rows_, screenRect.y, screenRect.y + screenRect.h - 1);
    const int x0 = across.first, x1 = across.second, y0 = down.first, y1 = down.second;
    // Can be empty when the picture is smaller than the screen: at 80 columns for 320, no output
    // pixel takes screen column 3.
    const PixelRect drawn{x0, y0, std::max(0, x1 - x0 + 1), std::max(0, y1 - y0 + 1)};
    if (drawn.w == 0 || drawn.h == 0)
        return drawn;
    if (stride == 0)
        stride = static_cast<std::size_t>(width());
    const auto span = static_cast<std::size_t>(drawn.w);
    // The last two screen rows scaled across: a seam needs both, and the
    // rows come in order, so the older one is the one to replace.
    std::vector<std::uint32_t> lines(2 * span);
    std::array<int, 2> lineRow{-1, -1};
    auto scaledRow = [&](int screenRow) -> const std::uint32_t* {
        for (std::size_t k = 0; k < 2; ++k)
            if (lineRow[k] == screenRow)
                return lines.data() + k * span;
        // The lower row number is the older line. On a seam this spares the upper row's line,
        // whose pointer is still in use while the lower one is made.
        const std::size_t k = lineRow[0] < lineRow[1] ? 0 : 1;
        lineRow[k] = screenRow;
        std::uint32_t* line = lines.data() + k * span;
        const std::uint8_t* source = screen.pixels.data() + screenRow * screenWidth;
        for (int x = x0; x <= x1; ++x) {
            const Tap& column = columns_[static_cast<std::size_t>(x)];
            line[x - x0] = blend(rgb[source[column.first] & 3], rgb[source[column.second] & 3], column.weight);
        }
        return line;
    };
    for (int y = y0; y <= y1; ++y) {
        const Tap& row = rows_[static_cast<std::size_t>(y)];
        // out is the whole picture's first pixel, not the drawn rectangle's.
        std::uint32_t* target = out + static_cast<std::size_t>(y) * stride + x0;
        const std::uint32_t* upper = scaledRow(row.first);
        if (row.weight == 0) {
            std::memcpy(target, upper, span * sizeof(std::uint32_t));
            continue;
        }
        const std::uint32_t* lower = scaledRow(row.second);
        for (std::size_t i = 0; i < span; ++i)
            target[i] = blend(upper[i], lower[i], row.weight);
    }
    return drawn;
}

}  // namespace machine::window
