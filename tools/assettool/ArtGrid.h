#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace assettool {

// A picture as colour indices 0..3, one byte a pixel, row by row.
struct Art {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Art() = default;
    Art(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), 0) {}
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool operator==(const Art&) const = default;
};

// Reads an art source: one line a pixel row, one character a pixel ('.' is
// colour 0, '1', '2', '3' the others). Lines starting with ';' are comments and
// blank lines are skipped. Every row must be as wide as the first. The name
// goes into the messages of the AssetError thrown on a fault.
Art parseArt(std::string_view text, std::string_view name);

Art loadArt(const std::filesystem::path& file);

// The rows from `top` on, at most `rows` of them.
Art cropRows(const Art& art, int top, int rows);

}  // namespace assettool
