/*
 * Converts between a screen in memory and the bytes of a picture file. encodePicture writes the
 * header and packs the pixels itself, while decodePicture leaves the parsing to applyPicture and
 * turns its error codes into AssetErrors.
 */
#include "assettool/ScreenMemory.h"

#include "assettool/AssetError.h"
#include "machine/PictureFile.h"

namespace assettool {

using machine::screenHeight;
using machine::screenWidth;
namespace picture = machine::picture;

std::vector<std::uint8_t> encodePicture(const machine::Screen& screen)
{
    constexpr std::size_t length = picture::memoryBytes;
    // Segment, offset and length are stored low byte first, so a length of 16384 (0x4000) ends the
    // header with 0x00, 0x40.
    std::vector<std::uint8_t> file = {picture::marker, 0x00, 0xB8, 0x00, 0x00,
                                      static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>(length >> 8)};
    // The zero fill matters, because the pixels are only ORed in below.
    file.resize(picture::headerBytes + length, 0);
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            // The leftmost of a byte's four pixels sits in its top two bits.
            auto bits = static_cast<std::uint8_t>((screen.at(x, y) & 3) << (6 - 2 * (x % 4)));
            file[picture::headerBytes + machine::screenMemoryAddress(x, y)] |= bits;
        }
    return file;
}

machine::Screen decodePicture(std::span<const std::uint8_t> file)
{
    machine::Screen screen;
    switch (machine::applyPicture(file, screen)) {
    case machine::PictureError::None: return screen;
    case machine::PictureError::BadFileMode:
        throw AssetError("not a picture file: it does not start with the marker 0xFD");
    case machine::PictureError::InputPastEnd: break;
    }
    // Only InputPastEnd gets here; the other two cases have already returned or thrown.
    throw AssetError("the picture file ends before the length its header gives");
}

}  // namespace assettool
