// The asset tool: makes the game's data files from the art in assets/ and
// turns data files back into PNG pictures for review.
#include <charconv>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "assettool/AssetError.h"
#include "assettool/Assets.h"
#include "assettool/ContactSheet.h"
#include "assettool/DataFiles.h"
#include "assettool/Icon.h"
#include "assettool/ImageWords.h"
#include "assettool/ImagesFile.h"
#include "assettool/Pictures.h"
#include "assettool/PlayField.h"
#include "assettool/ScreenMemory.h"
#include "machine/ScreenPng.h"

namespace {

using namespace assettool;

// Shared by the contact sheet and the play field preview; picture files are written in
// pictureColours instead.
constexpr machine::Colors playColours{0, 1};

constexpr const char* usage =
    "usage: vq_assettool build ASSETS-FOLDER DATA-FOLDER\n"
    "         writes QUELB1.SCR, QUELB2.SCR, QUELB3.SCR and IMAGES.DAT\n"
    "       vq_assettool topng FILE PNG\n"
    "         a picture file in the title colours, or IMAGES.DAT as a contact sheet\n"
    "       vq_assettool preview ASSETS-FOLDER PNG\n"
    "         a play field composed from the art\n"
    "       vq_assettool icon ASSETS-FOLDER SIZE PNG\n"
    "         the desktop icon, SIZE pixels square\n";

// Binary mode keeps line ends and control bytes as they are on Windows, and the stream buffer
// iterators skip no white space. An empty file gives an empty vector, so callers must check before
// they look at the first byte.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw AssetError(file.string() + ": cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writePng(const machine::Screen& screen, machine::Colors colours, const std::filesystem::path& file)
{
    if (!machine::writeScreenPng(screen, colours, file))
        throw AssetError(file.string() + ": cannot be written");
}

// The content decides how the input is read, not its name or extension. An empty file has no
// marker and so goes to the reader for image files.
void toPng(const std::filesystem::path& input, const std::filesystem::path& output)
{
    auto bytes = readBytes(input);
    // Picture files start with their marker; image files are text.
    if (!bytes.empty() && bytes[0] == 0xFD) {
        writePng(decodePicture(bytes), pictureColours, output);
        return;
    }
    auto words = readImagesFile({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    // Index i ties the three lists together: words[i] is unpacked under the name of imageSlots[i]
    // and lands in images[i], so the slot order must match the order in the file.
    std::array<Art, imageSlots.size()> images;
    for (std::size_t i = 0; i < images.size(); ++i)
        images[i] = unpackImage(words[i], imageSlots[i].name);
    writePng(composeContactSheet(images), playColours, output);
}

// The whole text must be a number: "64" gives 64, while "64px" stops early at the "p" and is
// refused. "0" and "2000" fail the range, an empty text or a leading space fails to parse, and a
// number too large for an int comes back as an error in ec.
int iconSize(const std::string& text)
{
    int size = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (ec != std::errc{} || end != text.data() + text.size() || size < 1 || size > 1024)
        throw AssetError("the icon size is a number of pixels from 1 to 1024, not '" + text + "'");
    return size;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help that was asked for goes to standard output and counts as success, unless the flush
    // shows that it could not be written.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << usage;
        return std::cout.flush() ? 0 : 1;
    }
    // Each test checks the count first, so args[0] is not touched when there are no arguments. The
    // count includes the command word. Wrong usage returns 2, and a command that throws returns 1
    // with its message on standard error.
    try {
        if (args.size() == 3 && args[0] == "build")
            writeDataFiles(loadAssets(args[1]), args[2]);
        else if (args.size() == 3 && args[0] == "topng")
            toPng(args[1], args[2]);
        else if (args.size() == 3 && args[0] == "preview")
            writePng(composePlayField(loadAssets(args[1])), playColours, args[2]);
        else if (args.size() == 4 && args[0] == "icon")
            writeRgbaPng(composeIcon(loadAssets(args[1]), iconSize(args[2])), args[3]);
        else {
            std::cerr << usage;
            return 2;
        }
    } catch (const std::exception& error) {
        std::cerr << "vq_assettool: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
