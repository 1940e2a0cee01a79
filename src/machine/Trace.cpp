/*
 * Compares two screens in bands of eight pixel rows and collects one bit for each band that
 * differs.
 */
#include "machine/Trace.h"

#include <algorithm>

namespace machine {

namespace {

constexpr int bandRows = 8;
static_assert(screenHeight / bandRows <= 32, "one bit a band");

}  // namespace

std::uint32_t changedBands(const Screen& before, const Screen& after)
{
    constexpr std::size_t bandPixels = bandRows * screenWidth;
    std::uint32_t bands = 0;
    for (int band = 0; band < screenHeight / bandRows; ++band) {
        // Pixels lie row after row, so band 2 starts at index 2 * 8 * screenWidth.
        auto first = static_cast<std::ptrdiff_t>(band * bandPixels);
        auto last = first + static_cast<std::ptrdiff_t>(bandPixels);
        if (!std::equal(before.pixels.begin() + first, before.pixels.begin() + last, after.pixels.begin() + first))
            bands |= 1u << band;
    }
    return bands;
}

}  // namespace machine
