/*
 * Converts between art, one value a pixel, and the game's image words: width in bits, height, then
 * rows of four pixels a byte. Both directions check the size against the word count before
 * touching pixel data, so a mismatch ends in an AssetError and not in an access out of range.
 */
#include "assettool/ImageWords.h"

#include <string>

#include "assettool/AssetError.h"

namespace assettool {

std::vector<std::int16_t> packImage(const Art& art, std::size_t words, std::string_view name)
{
    const int bytes = machine::imageBytesFor(art.width, art.height);
    // Rounds up, since an odd byte count still takes a whole last word.
    const std::size_t needed = static_cast<std::size_t>(bytes + 1) / 2;
    if (needed > words)
        throw AssetError(std::string(name) + ": " + std::to_string(art.width) + "x" + std::to_string(art.height) +
                         " pixels need " + std::to_string(needed) + " integers, more than the " +
                         std::to_string(words) + " the image has");
    std::vector<std::int16_t> image(words, 0);
    image[0] = static_cast<std::int16_t>(2 * art.width);
    image[1] = static_cast<std::int16_t>(art.height);
    const int rowBytes = machine::rowBytesFor(2 * art.width);
    for (int y = 0; y < art.height; ++y)
        for (int x = 0; x < art.width; ++x) {
            auto k = static_cast<std::size_t>(y * rowBytes + x / 4);
            // The leftmost pixel takes the top two bits: x = 5 goes into byte 1 of its row,
            // shifted by 4. Values must be 0 to 3, or they'd spill into a neighbour's bits.
            auto byte = static_cast<std::uint8_t>(machine::imageByte(image, k) | art.at(x, y) << (6 - 2 * (x % 4)));
            machine::setImageByte(image, k, byte);
        }
    return image;
}

Art unpackImage(machine::ImageView image, std::string_view name)
{
    // The length is tested first because the size words can't be read from a shorter image.
    if (image.size() < 2 || image[0] < 0 || image[1] < 0)
        throw AssetError(std::string(name) + ": the image has no valid size");
    Art art(image[0] / 2, image[1]);
    const auto bytes = static_cast<std::size_t>(machine::imageBytesFor(art.width, art.height));
    if (bytes > 2 * image.size())
        throw AssetError(std::string(name) + ": " + std::to_string(art.width) + "x" + std::to_string(art.height) +
                         " pixels need more than the " + std::to_string(image.size()) + " integers it has");
    for (int y = 0; y < art.height; ++y)
        for (int x = 0; x < art.width; ++x)
            art.at(x, y) = static_cast<std::uint8_t>(machine::imagePixel(image, x, y));
    return art;
}

}  // namespace assettool
