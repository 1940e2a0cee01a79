#include "display/NumberDisplay.h"

#include <algorithm>
#include <cstdlib>

namespace display {

namespace {

// Position 0 selects the blank glyph, 1 to 10 the glyphs of digits 0 to 9.
// The digit "0" is not here: formatNumber never leaves one in its text.
constexpr std::string_view glyphLookup = " O123456789";

}  // namespace

std::string formatNumber(std::int16_t value, int width)
{
    std::string text = (value < 0 ? "-" : " ") + std::to_string(std::abs(static_cast<int>(value)));
    text.insert(0, 8, ' ');
    // The rightmost width characters: a number too long for its width loses its leading digits.
    auto keep = static_cast<std::size_t>(std::clamp(width, 0, static_cast<int>(text.size())));
    text.erase(0, text.size() - keep);
    for (char& c : text)
        if (c == '0')
            c = 'O';
    return text;
}

void drawNumber(machine::Machine& machine, const DigitGlyphs& glyphs, std::string_view text, int x, int y)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        int left = x + 8 * static_cast<int>(i);
        std::size_t k = glyphLookup.find(text[i]);
        if (k == std::string_view::npos)
            continue;  // e.g. the sign of a negative value: the cell keeps what it showed
        const Glyph& glyph = k == 0 ? glyphs.blank : glyphs.digits[k - 1];
        machine.drawImage(left, y, glyph, machine::DrawMode::Overwrite);
    }
}

}  // namespace display
