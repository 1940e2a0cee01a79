#include "machine/Trace.h"

#include <algorithm>

namespace machine {

namespace {

constexpr std::uint64_t fnvBasis = 14695981039346656037ull;
constexpr std::uint64_t fnvPrime = 1099511628211ull;

constexpr int bandRows = 8;
static_assert(screenHeight / bandRows <= 32, "one bit a band");

}  // namespace

std::uint64_t screenHash(const Screen& screen, Colors colors)
{
    std::uint64_t hash = fnvBasis;
    for (std::uint8_t pixel : screen.pixels)
        hash = (hash ^ pixel) * fnvPrime;
    hash = (hash ^ static_cast<std::uint64_t>(colors.background)) * fnvPrime;
    return (hash ^ static_cast<std::uint64_t>(colors.palette)) * fnvPrime;
}

std::uint32_t changedBands(const Screen& before, const Screen& after)
{
    constexpr std::size_t bandPixels = bandRows * screenWidth;
    std::uint32_t bands = 0;
    for (int band = 0; band < screenHeight / bandRows; ++band) {
        auto first = static_cast<std::ptrdiff_t>(band * bandPixels);
        auto last = first + static_cast<std::ptrdiff_t>(bandPixels);
        if (!std::equal(before.pixels.begin() + first, before.pixels.begin() + last, after.pixels.begin() + first))
            bands |= 1u << band;
    }
    return bands;
}

}  // namespace machine
