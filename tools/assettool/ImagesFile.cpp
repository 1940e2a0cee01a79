/*
 * Packs art into word arrays, prints them as text and parses such text back. The file holds no
 * names or counts, so the slot order and each slot's fixed word count are all that tell where one
 * image ends and the next begins; writer and reader both depend on them.
 */
#include "assettool/ImagesFile.h"

#include <span>

#include "assettool/AssetError.h"
#include "assettool/ImageWords.h"
#include "machine/NumberReader.h"

namespace assettool {

ImageWordSet packImages(const std::array<Art, imageSlots.size()>& art)
{
    ImageWordSet images;
    for (std::size_t i = 0; i < imageSlots.size(); ++i)
        images[i] = packImage(art[i], imageSlots[i].words, imageSlots[i].artFile);
    return images;
}

std::string imagesFileText(const ImageWordSet& images)
{
    std::string text;
    for (const auto& image : images)
        for (std::int16_t word : image)
            text += std::to_string(word) + "\r\n";
    return text;
}

ImageWordSet readImagesFile(std::string_view text)
{
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::size_t position = 0;
    ImageWordSet images;
    for (std::size_t i = 0; i < imageSlots.size(); ++i) {
        images[i].resize(imageSlots[i].words);
        for (auto& word : images[i]) {
            // Each read starts where the last one ended, across image boundaries too. Reading
            // stops once the last slot is full, so anything after that is ignored.
            machine::NumberField field = machine::readNumberField(bytes, position);
            // Running out of input is reported with the image being filled, which shows how far
            // the text reached.
            if (field.error == machine::NumberError::InputPastEnd)
                throw AssetError("IMAGES.DAT ends within the " + std::string(imageSlots[i].name) + " image");
            if (field.error == machine::NumberError::Overflow)
                throw AssetError("IMAGES.DAT holds a number outside -32768..32767 in the " +
                                 std::string(imageSlots[i].name) + " image");
            word = field.value;
            position = field.next;
        }
    }
    return images;
}

}  // namespace assettool
