/*
 * Lays the images out from left to right in slot order, each under its upper-cased name, and
 * starts a new row when the next one would cross the right margin. What runs past the bottom of
 * the screen is clipped by the drawing calls.
 */
#include "assettool/ContactSheet.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "assettool/Canvas.h"

namespace assettool {

machine::Screen composeContactSheet(const std::array<Art, imageSlots.size()>& images)
{
    constexpr int margin = 4;
    constexpr int gap = 12;
    // The 8-pixel label leaves three rows before the art, so the marks at top - 1 don't touch it.
    constexpr int labelHeight = 11;
    const TextStyle label{.colour = 1};

    machine::Screen screen;
    int x = margin;
    int y = margin;
    int rowHeight = 0;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const Art& art = images[i];
        std::string name(imageSlots[i].name);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
        int width = std::max(art.width, textWidth(name, label));
        // An image wider than the whole row still goes at the margin; without the first test it
        // would leave an empty row.
        if (x > margin && x + width > machine::screenWidth - margin) {
            x = margin;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        drawText(screen, x, y, name, label);
        int top = y + labelHeight;
        drawArt(screen, x, top, art);
        // Corner marks just outside the image show its whole extent, colour 0 included.
        for (auto [cx, cy] : {std::pair{x - 1, top - 1}, {x + art.width, top - 1}, {x - 1, top + art.height},
                              {x + art.width, top + art.height}})
            putPixel(screen, cx, cy, 2);
        x += width + gap;
        rowHeight = std::max(rowHeight, labelHeight + art.height);
    }
    return screen;
}

}  // namespace assettool
