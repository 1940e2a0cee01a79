/*
 * Runs start-up against complete, overlong and broken data folders and checks the records, colours
 * and screen it leaves. The FlowTest constructor writes a complete folder, and a test alters it
 * before calling startUp. In the failing cases, what is already filled in shows which step
 * start-up had reached. That pins the order: tables, five images and the blank glyph, the second
 * picture, the ground strip, and last the scores.
 */
#include <algorithm>
#include <filesystem>
#include <functional>

#include "FlowFixture.h"
#include "flow/Program.h"

namespace flowtest {
namespace {

// Words is deduced from the image, so its whole length is compared. A failed ASSERT leaves only
// this helper, and the caller goes on to the next image.
template <std::size_t Words>
void expectFixtureImage(const machine::PixelImage<Words>& image, int number)
{
    for (std::size_t j = 0; j < Words; ++j)
        ASSERT_EQ(image[j], fixtureImageWord(number, static_cast<int>(j))) << "image " << number << ", word " << j;
}

bool screenIsAll(const machine::Screen& screen, int colour)
{
    return std::all_of(screen.pixels.begin(), screen.pixels.end(), [&](std::uint8_t p) { return p == colour; });
}

class Startup : public FlowTest {};

TEST_F(Startup, FillsEveryRecord)
{
    startUp();

    // Skill 7, range 9, 2 minutes, keyboard.
    EXPECT_EQ(records_.settings, (play::GameSettings{7, 9, 2, 0}));
    // Move penalties 9 and 10, 938 Hz, tones of 2 and 1 ticks, gaps of 1500, delay value 35.
    EXPECT_EQ(records_.tuning, (play::TuningValues{9, 10, 938, 2, 1, 1500, 35}));

    EXPECT_EQ(records_.scores, (flow::ScoreRecords{.lowHits = 1000, .highHits = 0, .lowMisses = 1000, .highMisses = 0}));

    const play::ImageSet& images = records_.images;
    expectFixtureImage(images.shipImageA, 1);
    expectFixtureImage(images.shipImageB, 2);
    expectFixtureImage(images.launcherImage, 3);
    expectFixtureImage(images.explosionImage, 4);
    expectFixtureImage(images.crashImage, 5);
    expectFixtureImage(images.groundImage, 6);

    EXPECT_EQ(records_.tables.keyboardKeyMap.size(), 42u);
    EXPECT_EQ(records_.tables.descentDelay[7], 65);
}

TEST_F(Startup, BlankGlyphIsClearWhateverTheFirstPictureShowed)
{
    // The first loading picture of the fixture sets every pixel to colour 3.
    startUp();
    // The first two words are the size: 14 for 7 pixels, as 8 stands for 4 in the fixture images,
    // then 7 rows. The seven zeros are clear rows; a glyph taken over the loading picture would
    // have bits set.
    EXPECT_EQ(records_.tables.glyphs.blank, (display::Glyph{14, 7, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Startup, EndsWithTheSecondPictureOnWhiteAndPalette0)
{
    startUp();
    EXPECT_EQ(machine_.colors(), (machine::Colors{15, 0}));
    // The second picture's fill 0x55 is 01 four times over, so its pixels have colour 1, against 3
    // for the first picture.
    EXPECT_TRUE(screenIsAll(machine_.screen(), 1)) << "the second loading picture stays until the title";
}

TEST_F(Startup, IgnoresWhatFollowsTheGroundStrip)
{
    // Replaces the complete files from the constructor, as opening them for output empties them
    // first.
    writeDataFiles(folder_, ImageFileEnd::WithTrailingText);
    startUp();
    expectFixtureImage(records_.images.groundImage, 6);
    EXPECT_FALSE(host_.reportShown());
}

// A missing or short file stops start-up with an error report at the step that
// needs it; what was done before shows the order of the steps.
enum class Reached { SettingsAndColours, Tables, FiveImagesAndBlankGlyph, SecondPicture };

// Reached lists its values in the order of the steps, which is what lets the test compare them
// with >=.
struct BrokenData {
    const char* what;
    std::function<void(const std::filesystem::path&)> breakData;
    Reached reached;
    // GoogleTest finds this function by its name and prints the description instead of the raw
    // bytes of the struct.
    friend void PrintTo(const BrokenData& data, std::ostream* out) { *out << data.what; }
};

class StartupStops : public FlowTest, public ::testing::WithParamInterface<BrokenData> {};

TEST_P(StartupStops, AfterTheStepsBeforeTheBrokenFile)
{
    const BrokenData& data = GetParam();
    data.breakData(folder_);
    // Values that start-up would replace, to see whether it got that far.
    records_.settings.skillLevel = 1;
    records_.scores = flow::ScoreRecords{1, 2, 3, 4};

    EXPECT_THROW(startUp(), machine::ProgramEnd);
    EXPECT_TRUE(host_.reportShown());

    EXPECT_EQ(records_.tables.keyboardKeyMap.size(), 42u);
    EXPECT_EQ(records_.tables.joystickKeyMap.size(), 3u);
    EXPECT_EQ(records_.settings.skillLevel, 7);
    EXPECT_EQ(machine_.colors(), (machine::Colors{15, 0}));

    // Both sides are booleans, so a step done too early fails just as a skipped one does. With
    // IMAGES.DAT missing, reached is Tables: this line and the next must find their values, and
    // the four after them must not.
    EXPECT_EQ(records_.tables.descentDelay[1] == 158, data.reached >= Reached::Tables);
    EXPECT_EQ(records_.tables.glyphs.digits[1][0] == 14, data.reached >= Reached::Tables);
    EXPECT_EQ(records_.images.crashImage[2] == fixtureImageWord(5, 2), data.reached >= Reached::FiveImagesAndBlankGlyph);
    EXPECT_EQ(records_.tables.glyphs.blank[0] == 14, data.reached >= Reached::FiveImagesAndBlankGlyph);
    EXPECT_EQ(machine_.screen().at(100, 100) == 1, data.reached >= Reached::SecondPicture);
    EXPECT_EQ(records_.images.groundImage[2] == fixtureImageWord(6, 2), data.reached >= Reached::SecondPicture);
    // Holds in every case: either the ground strip was not read, or the file ended just before
    // this word.
    EXPECT_EQ(records_.images.groundImage.back(), 0);
    // The planted scores survive even when only the last word is absent, so the scores are set
    // after the ground strip is complete.
    EXPECT_EQ(records_.scores, (flow::ScoreRecords{1, 2, 3, 4}));
}

INSTANTIATE_TEST_SUITE_P(
    MissingOrShortFiles, StartupStops,
    ::testing::Values(
        BrokenData{"first loading picture missing",
                   [](const std::filesystem::path& f) { std::filesystem::remove(f / "QUELB1.SCR"); },
                   Reached::SettingsAndColours},
        BrokenData{"image file missing", [](const std::filesystem::path& f) { std::filesystem::remove(f / "IMAGES.DAT"); },
                   Reached::Tables},
        BrokenData{"second loading picture missing",
                   [](const std::filesystem::path& f) { std::filesystem::remove(f / "QUELB2.SCR"); },
                   Reached::FiveImagesAndBlankGlyph},
        BrokenData{"image file one word short",
                   [](const std::filesystem::path& f) { writeDataFiles(f, ImageFileEnd::OneWordShort); },
                   Reached::SecondPicture}),
    [](const ::testing::TestParamInfo<BrokenData>& info) {
        std::string name = info.param.what;
        // Only spaces are replaced, so a description may hold nothing but letters, digits and
        // spaces.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
}  // namespace flowtest
