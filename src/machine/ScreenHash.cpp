/*
 * Folds the pixels and then the two colour settings into one running hash, which screenHashText
 * prints at a fixed width.
 */
#include "machine/ScreenHash.h"

#include <cinttypes>
#include <cstdio>

#include "machine/Fnv1a.h"

namespace machine {

std::uint64_t screenHash(const Screen& screen, Colors colors)
{
    std::uint64_t hash = fnv1aBasis;
    for (std::uint8_t pixel : screen.pixels)
        hash = fnv1aStep(hash, pixel);
    hash = fnv1aStep(hash, static_cast<std::uint8_t>(colors.background));
    return fnv1aStep(hash, static_cast<std::uint8_t>(colors.palette));
}

std::string screenHashText(const Screen& screen, Colors colors)
{
    // Sixteen digits, padded with leading zeros, and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, screenHash(screen, colors));
    return text;
}

}  // namespace machine
