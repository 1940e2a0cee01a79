#include "machine/ScreenHash.h"

#include <cinttypes>
#include <cstdio>

namespace machine {

namespace {

constexpr std::uint64_t fnvBasis = 14695981039346656037ull;
constexpr std::uint64_t fnvPrime = 1099511628211ull;

}  // namespace

std::uint64_t screenHash(const Screen& screen, Colors colors)
{
    std::uint64_t hash = fnvBasis;
    for (std::uint8_t pixel : screen.pixels)
        hash = (hash ^ pixel) * fnvPrime;
    hash = (hash ^ static_cast<std::uint8_t>(colors.background)) * fnvPrime;
    return (hash ^ static_cast<std::uint8_t>(colors.palette)) * fnvPrime;
}

std::string screenHashText(const Screen& screen, Colors colors)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, screenHash(screen, colors));
    return text;
}

}  // namespace machine
