#include "assettool/ImagesFile.h"

#include <charconv>

#include "assettool/AssetError.h"
#include "assettool/ImageWords.h"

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
    auto isSeparator = [](char c) { return c == ' ' || c == ',' || c == '\r' || c == '\n' || c == '\t'; };
    std::size_t pos = 0;
    int line = 1;
    auto next = [&](std::string_view image) -> std::int16_t {
        while (pos < text.size() && isSeparator(text[pos]))
            line += text[pos++] == '\n' ? 1 : 0;
        std::int16_t value = 0;
        auto [end, error] = std::from_chars(text.data() + pos, text.data() + text.size(), value);
        if (pos == text.size())
            throw AssetError("IMAGES.DAT ends within the " + std::string(image) + " image");
        if (error != std::errc{} || (end != text.data() + text.size() && !isSeparator(*end)))
            throw AssetError("IMAGES.DAT:" + std::to_string(line) + ": not a 16-bit integer");
        pos = static_cast<std::size_t>(end - text.data());
        return value;
    };
    ImageWordSet images;
    for (std::size_t i = 0; i < imageSlots.size(); ++i) {
        images[i].resize(imageSlots[i].words);
        for (auto& word : images[i])
            word = next(imageSlots[i].name);
    }
    return images;
}

}  // namespace assettool
