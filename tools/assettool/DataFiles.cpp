/*
 * Composes and encodes all output in memory first, then writes the pictures and last the image
 * text. Each file goes through writeFile, so replacing one is atomic where the file system's
 * rename is, but the set as a whole isn't: a failure midway leaves earlier files new and later
 * ones old.
 */
#include "assettool/DataFiles.h"

#include <array>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "assettool/AssetError.h"
#include "assettool/ImagesFile.h"
#include "assettool/Pictures.h"
#include "assettool/ScreenMemory.h"

namespace assettool {

namespace {

void writeFile(const std::filesystem::path& file, std::span<const char> bytes)
{
    auto temporary = file;
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A failed open or write leaves the stream in a failed state, so this one test catches
        // those as well as a failed flush.
        if (!out.flush())
            throw AssetError(temporary.string() + ": cannot be written");
    }
    std::filesystem::rename(temporary, file);
}

}  // namespace

void writeDataFiles(const Assets& assets, const std::filesystem::path& folder)
{
    // Everything is made before anything is written: a fault in one art source
    // leaves the files of the last good build in place.
    std::string images = imagesFileText(packImages(assets.images));
    std::array<std::vector<std::uint8_t>, pictureFiles.size()> pictures;
    for (std::size_t i = 0; i < pictureFiles.size(); ++i)
        pictures[i] = encodePicture(pictureFiles[i].compose(assets));

    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < pictureFiles.size(); ++i)
        writeFile(folder / pictureFiles[i].fileName,
                  {reinterpret_cast<const char*>(pictures[i].data()), pictures[i].size()});
    writeFile(folder / imagesFileName, images);
}

}  // namespace assettool
