/*
 * Unpacks a picture file onto a Screen: applyPicture checks the header, then passes each data byte
 * with its offset to storeScreenByte, which sets four pixels.
 */
#include "machine/PictureFile.h"

#include <algorithm>

namespace machine {

void storeScreenByte(Screen& screen, std::size_t address, std::uint8_t value)
{
    // Without this test address 16384 would wrap round and land on row 2.
    if (address >= picture::memoryBytes)
        return;
    std::size_t inHalf = address % picture::halfBytes;
    // Address 8272 is byte 80 of the second half, so y = 2 * 1 + 1 = 3 and x = 0.
    int y = static_cast<int>(2 * (inHalf / picture::rowBytes) + address / picture::halfBytes);
    if (y >= screenHeight)
        return;  // the 192 bytes at the end of each half hold no pixels
    int x = static_cast<int>(4 * (inHalf % picture::rowBytes));
    for (int i = 0; i < 4; ++i)
        screen.at(x + i, y) = static_cast<std::uint8_t>((value >> (6 - 2 * i)) & 3);
}

PictureError applyPicture(std::span<const std::uint8_t> file, Screen& screen)
{
    // An empty file counts as a bad marker, not as a short file.
    if (file.empty() || file[0] != picture::marker)
        return PictureError::BadFileMode;
    if (file.size() < picture::headerBytes)
        return PictureError::InputPastEnd;
    std::size_t length = file[5] | static_cast<std::size_t>(file[6]) << 8;
    std::span<const std::uint8_t> data = file.subspan(picture::headerBytes);
    std::size_t stored = std::min(length, data.size());
    for (std::size_t address = 0; address < stored; ++address)
        storeScreenByte(screen, address, data[address]);
    return stored < length ? PictureError::InputPastEnd : PictureError::None;
}

}  // namespace machine
