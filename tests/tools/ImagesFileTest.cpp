/*
 * Checks that a set of images survives being written as text, one integer a line, and read back.
 * Both tests start from the same generated set, whose sizes come from the slot table. Damaged
 * texts must throw.
 */
#include <gtest/gtest.h>

#include <string>

#include "assettool/AssetError.h"
#include "assettool/ImagesFile.h"

namespace {

using assettool::imageSlots;
using assettool::ImageWordSet;

ImageWordSet sampleImages()
{
    ImageWordSet images;
    std::int16_t next = -32768;
    for (std::size_t i = 0; i < imageSlots.size(); ++i) {
        images[i].resize(imageSlots[i].words);
        // Steps of 23 make neighbouring words differ, so a shifted word or slot shows up.
        for (auto& word : images[i])
            word = next += 23;
    }
    images[0][0] = 32767;
    return images;
}

TEST(ImagesFile, ReadsBackTheIntegersItWroteInTheirSlots)
{
    auto images = sampleImages();
    EXPECT_EQ(images, assettool::readImagesFile(assettool::imagesFileText(images)));
}

TEST(ImagesFile, AFileThatEndsEarlyOrOverflowsIsRefused)
{
    std::string text = assettool::imagesFileText(sampleImages());
    // The search starts before the final line break, so it finds the one ahead of the last number;
    // adding 2 keeps that break and drops just that number.
    std::string oneShort = text.substr(0, text.rfind("\r\n", text.size() - 3) + 2);
    std::string overflow = "40000\r\n" + text;
    for (const std::string& bad : {oneShort, overflow, std::string{}})
        EXPECT_THROW(assettool::readImagesFile(bad), assettool::AssetError);
}

}  // namespace
