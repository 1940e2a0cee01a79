/*
 * Turns text drawings into grids of colour indices and cuts rows out of them. Loading reads the
 * whole file and hands its text to the parser, with the bare file name for the messages. The
 * parser stops at the first fault with an AssetError, so a picture it returns has at least one row
 * and exactly width times height pixels.
 */
#include "assettool/ArtGrid.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "assettool/AssetError.h"

namespace assettool {

namespace {

int colourOf(char c)
{
    switch (c) {
    case '.': return 0;
    case '1': return 1;
    case '2': return 2;
    case '3': return 3;
    default: return -1;
    }
}

}  // namespace

Art parseArt(std::string_view text, std::string_view name)
{
    Art art;
    int lineNumber = 0;
    while (!text.empty()) {
        // A last line without a newline gives npos, and substr then takes all that is left.
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        // Files are opened in binary mode, so the carriage return of a Windows line ending is
        // still there and would count as a pixel.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == ';')
            continue;
        auto where = [&] { return std::string(name) + ":" + std::to_string(lineNumber) + ": "; };
        // The test is on the height, not the line number, because comments and blank lines may
        // come before the first row.
        if (art.height == 0)
            art.width = static_cast<int>(line.size());
        else if (static_cast<int>(line.size()) != art.width)
            throw AssetError(where() + "row is " + std::to_string(line.size()) + " pixels wide, the first row " +
                             std::to_string(art.width));
        for (std::size_t x = 0; x < line.size(); ++x) {
            int colour = colourOf(line[x]);
            if (colour < 0)
                throw AssetError(where() + "'" + std::string(1, line[x]) + "' in column " + std::to_string(x + 1) +
                                 " is not a pixel; use . 1 2 3");
            art.pixels.push_back(static_cast<std::uint8_t>(colour));
        }
        ++art.height;
    }
    if (art.height == 0)
        throw AssetError(std::string(name) + ": no pixel rows");
    return art;
}

Art loadArt(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw AssetError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parseArt(text.str(), file.filename().string());
}

Art cropRows(const Art& art, int top, int rows)
{
    top = std::clamp(top, 0, art.height);
    // The top is clamped first so that this upper limit cannot be negative. With a height of 10, a
    // top of 8 and 5 rows asked for, 2 rows are copied.
    rows = std::clamp(rows, 0, art.height - top);
    Art part(art.width, rows);
    std::copy_n(art.pixels.begin() + top * art.width, rows * art.width, part.pixels.begin());
    return part;
}

}  // namespace assettool
