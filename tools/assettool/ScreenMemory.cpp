#include "assettool/ScreenMemory.h"

#include <algorithm>

#include "assettool/AssetError.h"

namespace assettool {

using machine::screenHeight;
using machine::screenWidth;

std::vector<std::uint8_t> encodePicture(const machine::Screen& screen)
{
    std::vector<std::uint8_t> file = {0xFD, 0x00, 0xB8, 0x00, 0x00,
                                      static_cast<std::uint8_t>(screenMemoryBytes & 0xFF),
                                      static_cast<std::uint8_t>(screenMemoryBytes >> 8)};
    file.resize(pictureHeaderBytes + screenMemoryBytes, 0);
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            file[pictureHeaderBytes + screenMemoryByte(x, y)] |=
                static_cast<std::uint8_t>((screen.at(x, y) & 3) << screenMemoryShift(x));
    return file;
}

machine::Screen decodePicture(std::span<const std::uint8_t> file)
{
    if (file.size() < pictureHeaderBytes || file[0] != 0xFD)
        throw AssetError("not a picture file: it does not start with the marker 0xFD");
    const std::size_t length = file[5] | std::size_t{file[6]} << 8;
    if (file.size() - pictureHeaderBytes < length)
        throw AssetError("the picture file ends before its " + std::to_string(length) + " bytes");
    auto memory = file.subspan(pictureHeaderBytes, std::min(length, screenMemoryBytes));
    machine::Screen screen;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            std::size_t k = screenMemoryByte(x, y);
            if (k < memory.size())
                screen.at(x, y) = static_cast<std::uint8_t>(memory[k] >> screenMemoryShift(x) & 3);
        }
    return screen;
}

}  // namespace assettool
