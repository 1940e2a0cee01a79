#pragma once

#include <cstdint>

namespace machine {

// FNV-1a, 64 bits: the screen's fingerprint and the journal's hashes of the
// data files.
inline constexpr std::uint64_t fnv1aBasis = 14695981039346656037ull;

constexpr std::uint64_t fnv1aStep(std::uint64_t hash, std::uint8_t byte)
{
    return (hash ^ byte) * 1099511628211ull;
}

}  // namespace machine
