// Checks of the data files this build made, against where and how the game
// draws them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "assettool/Assets.h"
#include "assettool/Canvas.h"
#include "assettool/ImageWords.h"
#include "assettool/ImagesFile.h"
#include "assettool/Pictures.h"
#include "assettool/ScreenMemory.h"
#include "machine/Font.h"
#include "machine/Machine.h"
#include "machine/headless/HeadlessHost.h"

namespace {

using assettool::Art;
using assettool::Slot;
using machine::Screen;

const std::filesystem::path dataFolder = VQ_TEST_DATA_DIR;

// Binary mode keeps every byte as it is, which the checks on line ends and file sizes rely on.
std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file is read once, at the first call, and kept for later ones. The same index picks the
// image and its name, so imageSlots must be in the file's order.
Art builtImage(Slot slot)
{
    static const auto images = assettool::readImagesFile(readFile(dataFolder / "IMAGES.DAT"));
    auto i = assettool::slotIndex(slot);
    return assettool::unpackImage(images[i], assettool::imageSlots[i].name);
}

Screen builtPicture(const std::string& name)
{
    std::string bytes = readFile(dataFolder / name);
    return assettool::decodePicture(
        std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// Both corners belong to the rectangle: {24, 19, 24, 21} is one column of three pixels.
struct Rect {
    int x1, y1, x2, y2;
};

template <typename Pixels>
bool allZero(const Pixels& pixels, Rect r)
{
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x)
            if (pixels.at(x, y) != 0)
                return false;
    return true;
}

// Where the text stands on the screen in the font's cells, enlarged by scale,
// each glyph pixel in ink and the rest of every cell in paper: text as the
// player can read it.
std::optional<std::pair<int, int>> findText(const Screen& screen, std::string_view text, int ink, int paper,
                                            int scale = 1)
{
    const int cell = 8 * scale;
    const int width = static_cast<int>(text.size()) * cell;
    // Every pixel position is tried, not just multiples of 8, from the top down and then from the
    // left, so the topmost match wins. An empty text would match at (0, 0).
    for (int y = 0; y + cell <= machine::screenHeight; ++y)
        for (int x = 0; x + width <= machine::screenWidth; ++x) {
            bool match = true;
            for (int i = 0; i < static_cast<int>(text.size()) && match; ++i) {
                // Dividing by scale gives each glyph bit a square of pixels: at scale 2, px 0 and
                // 1 both read bit 7, px 2 and 3 bit 6. The first wrong pixel ends all the inner
                // loops through match.
                const auto& glyph = machine::fontGlyph(static_cast<unsigned char>(text[static_cast<std::size_t>(i)]));
                for (int py = 0; py < cell && match; ++py)
                    for (int px = 0; px < cell && match; ++px)
                        match = screen.at(x + i * cell + px, y + py) ==
                                (glyph[py / scale] >> (7 - px / scale) & 1 ? ink : paper);
            }
            if (match)
                return std::pair{x, y};
        }
    return std::nullopt;
}

TEST(BuiltImages, TheFileIsOneIntegerALineEndedByCarriageReturnAndLineFeed)
{
    std::string text = readFile(dataFolder / "IMAGES.DAT");
    // Each well-formed line shrinks to one x, and anything else stays and spoils the comparison.
    // The sum below asks for 2924 lines.
    std::string shape = std::regex_replace(text, std::regex("-?[0-9]+\r\n"), "x");
    EXPECT_EQ(std::string(154 + 154 + 186 + 71 + 136 + 2223, 'x'), shape);
}

TEST(BuiltImages, EachImageFitsWhereTheGameDrawsIt)
{
    struct Case {
        Slot slot;
        int maxWidth;
        int minRows;
        int maxRows;
    };
    // The limits follow from the offsets: for the explosion 13 + 37 = 50 and 1 + 21 = 22, the size
    // of the ship box; for the ground 3 + 317 = 320 and 143 + 57 = 200, the size of the screen.
    const Case cases[] = {
        {Slot::ShipA, 50, 1, 22},      // the box a descent step moves
        {Slot::ShipB, 50, 1, 22},
        {Slot::Launcher, 51, 27, 27},  // the presence pixel is on row 26
        {Slot::Explosion, 37, 1, 21},  // at (x + 13, y + 1) inside the cleared ship box
        {Slot::Crash, 44, 1, 25},      // at (x + 5, 116) inside the cleared launcher box
        {Slot::Ground, 317, 1, 57},    // at (3, 143), up to the screen's edges
    };
    for (const Case& c : cases) {
        Art art = builtImage(c.slot);
        auto name = assettool::imageSlots[assettool::slotIndex(c.slot)].name;
        EXPECT_LE(art.width, c.maxWidth) << name;
        EXPECT_GE(art.height, c.minRows) << name;
        EXPECT_LE(art.height, c.maxRows) << name;
        EXPECT_FALSE(allZero(art, {0, 0, art.width - 1, art.height - 1})) << name;
    }
}

TEST(BuiltImages, TheWordsAfterEachImageArePaddedWithZero)
{
    const auto images = assettool::readImagesFile(readFile(dataFolder / "IMAGES.DAT"));
    for (const auto& image : images) {
        // The first word holds twice the width in pixels, the second the number of rows. Bytes are
        // rounded up to whole words, so 7 bytes take (7 + 1) / 2 = 4 words and the padding starts
        // at word 4.
        auto used = static_cast<std::size_t>(machine::imageBytesFor(image[0] / 2, image[1]) + 1) / 2;
        for (std::size_t i = used; i < image.size(); ++i)
            EXPECT_EQ(0, image[i]) << "word " << i << " of a " << image.size() << "-word image";
    }
}

TEST(BuiltImages, ShipsKeepTheirDigitCellsAndTheEndOfTheLaserClear)
{
    Art a = builtImage(Slot::ShipA);
    Art b = builtImage(Slot::ShipB);
    EXPECT_NE(a, b);
    for (const Art& ship : {a, b}) {
        // The two addends have 7 by 7 pixels each, at x 13 and x 30, with the plus in the columns
        // between them.
        EXPECT_TRUE(allZero(ship, {13, 8, 19, 14}));
        EXPECT_TRUE(allZero(ship, {30, 8, 36, 14}));
        // The laser ends at (24, 19..21) and is wiped off again with colour 0.
        EXPECT_TRUE(allZero(ship, {24, 19, 24, 21}));
        EXPECT_FALSE(allZero(ship, {21, 8, 28, 14})) << "the plus between the addends";
    }
}

TEST(BuiltImages, TheLauncherShowsItsPresenceAndAFramedAnswerWindow)
{
    Art launcher = builtImage(Slot::Launcher);
    // The fit test asks for exactly 27 rows, so row 26 is the launcher's last.
    EXPECT_NE(0, launcher.at(4, 26));
    Rect window{18, 17, 32, 23};
    EXPECT_TRUE(allZero(launcher, window));
    // A closed frame a little way round the window, and nothing between.
    bool framed = false;
    // Tries a frame 2 and then 3 pixels outside the window. For 2 the ring runs from (16, 15) to
    // (34, 25).
    for (int d = 2; d <= 3 && !framed; ++d) {
        Rect ring{window.x1 - d, window.y1 - d, window.x2 + d, window.y2 + d};
        bool closed = true;
        for (int x = ring.x1; x <= ring.x2; ++x)
            closed = closed && launcher.at(x, ring.y1) != 0 && launcher.at(x, ring.y2) != 0;
        for (int y = ring.y1; y <= ring.y2; ++y)
            closed = closed && launcher.at(ring.x1, y) != 0 && launcher.at(ring.x2, y) != 0;
        // All inside the ring must be colour 0, so a broken ring at distance 2 also rules out the
        // one at distance 3.
        framed = closed && allZero(launcher, {ring.x1 + 1, ring.y1 + 1, ring.x2 - 1, ring.y2 - 1});
    }
    EXPECT_TRUE(framed);
}

TEST(BuiltImages, TheGroundLeavesTheCountersClearAndLabelsThem)
{
    Art ground = builtImage(Slot::Ground);
    EXPECT_LE(3 + ground.width - 1, 319);
    EXPECT_LE(143 + ground.height - 1, 199);
    Screen field;
    // Drawn where the game puts it, so the counters below can be given in screen coordinates: (72,
    // 163) is pixel (69, 20) of the art.
    assettool::xorArt(field, 3, 143, ground);

    struct Counter {
        std::string label;
        Rect cells;
    };
    const Counter counters[] = {{"HITS", {72, 163, 103, 169}}, {"MISSES", {264, 163, 287, 169}}};
    for (const Counter& counter : counters) {
        EXPECT_TRUE(allZero(field, counter.cells)) << counter.label;
        std::optional<std::pair<int, int>> found;
        // The label may be in any of the three colours other than 0, but all of it in the same
        // one.
        for (int ink = 1; ink <= 3 && !found; ++ink)
            found = findText(field, counter.label, ink, 0);
        // Must be ASSERT, as found is dereferenced next.
        ASSERT_TRUE(found) << counter.label;
        auto [x, y] = *found;
        // The first column after the label. HITS is 32 pixels wide and its counter starts at 72,
        // so it may begin anywhere from x 16 to 40.
        int right = x + static_cast<int>(counter.label.size()) * 8;
        EXPECT_LE(right, counter.cells.x1) << counter.label << " stands left of its counter";
        EXPECT_GE(right, counter.cells.x1 - 24) << counter.label << " stands near its counter";
        EXPECT_EQ(counter.cells.y1, y) << counter.label << " stands on the counter's line";
    }
}

TEST(BuiltPictures, EachFileDecodesToThePictureItsSourcesCompose)
{
    // The expected pictures are composed afresh from the sources, so a data file left over from
    // older sources shows up here.
    const auto assets = assettool::loadAssets(std::filesystem::path(VQ_TEST_SOURCE_DIR) / "assets");
    for (const auto& picture : assettool::pictureFiles) {
        std::string bytes = readFile(dataFolder / picture.fileName);
        // A file of the wrong size ends the test before it is decoded.
        ASSERT_EQ(7u + 16384u, bytes.size()) << picture.fileName;
        EXPECT_EQ(picture.compose(assets), builtPicture(std::string(picture.fileName))) << picture.fileName;
    }
}

TEST(BuiltFiles, TheGameLoadsThemWithoutError)
{
    machine::headless::HeadlessHost host;
    machine::Machine machine(host, dataFolder);
    machine.enterGraphicsMode();
    machine.setColors(15, 0);
    try {
        for (const auto& picture : assettool::pictureFiles) {
            // Without this, a load that drew nothing could leave the picture before it on the
            // screen.
            machine.clearScreen();
            machine.loadPicture(picture.fileName);
            EXPECT_EQ(builtPicture(std::string(picture.fileName)), machine.screen()) << picture.fileName;
        }
        const auto images = assettool::readImagesFile(readFile(dataFolder / "IMAGES.DAT"));
        // The machine reads the same integers one after another, in file order, and must agree
        // with the asset tool's reader. ASSERT stops at the first difference, as one lost word
        // would shift all that follow.
        machine.openImageFile("IMAGES.DAT");
        for (const auto& image : images)
            for (std::int16_t word : image)
                ASSERT_EQ(word, machine.readInteger());
        machine.closeImageFile();
    } catch (const machine::ProgramEnd&) {
        FAIL() << "the game stopped with an error";
    }
}

TEST(BuiltPictures, TheThreePicturesAreDistinct)
{
    Screen first = builtPicture("QUELB1.SCR");
    Screen second = builtPicture("QUELB2.SCR");
    Screen title = builtPicture("QUELB3.SCR");
    EXPECT_NE(first, second);
    EXPECT_NE(first, title);
    EXPECT_NE(second, title);
}

TEST(BuiltPictures, TheLoadingPicturesSayThatTheGameIsLoading)
{
    // These are pixel values on the screen, not entries of a palette.
    constexpr int white = 0;
    constexpr int red = 2;
    // At scale 2 a letter fills 16 by 16 pixels, so the word is 112 wide.
    for (const char* name : {"QUELB1.SCR", "QUELB2.SCR"})
        EXPECT_TRUE(findText(builtPicture(name), "LOADING", red, white, 2)) << name;
}

// Only light red on white, or white on light red, reads on a real screen under
// the picture colours; green and yellow on white do not.
TEST(BuiltPictures, TheTitleShowsEveryControlLegibly)
{
    constexpr int white = 0;
    constexpr int red = 2;
    Screen title = builtPicture("QUELB3.SCR");
    // Spaces are compared too, as cells of plain paper, so the gaps within a text must be exact
    // and the whole text must stand on one line.
    const char* texts[] = {
        "J  A  <  ,", "CURSOR LEFT", "L  D  >  .", "CURSOR RIGHT", "0-9", "UP K S", "DOWN X M", "I  W  SPACE",
        "T ENDS", "CTRL-C", "CTRL-P", "JOYSTICK", "PRESS ANY KEY",
    };
    for (const char* text : texts)
        EXPECT_TRUE(findText(title, text, red, white) || findText(title, text, white, red)) << text;
}

}  // namespace
