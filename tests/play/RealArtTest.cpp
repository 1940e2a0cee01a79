#include <gtest/gtest.h>

#include <random>

#include "play/PlayFixture.h"
#include "play/PlayGeometry.h"

namespace playtest {
namespace {

// The images of the data files that come with the game, in place of the test
// images: they must fit the boxes the game erases, and whole games must run
// with them without any drawing being refused.
class RealArt : public ::testing::Test {
protected:
    RealArt()
    {
        machine.enterGraphicsMode();
        machine.openImageFile("IMAGES.DAT");
        for (play::StoredImage stored : play::imagesFileOrder)
            for (std::int16_t& word : play::storedImage(records.images, stored))
                word = machine.readInteger();
        machine.closeImageFile();
    }

    static int width(machine::ImageView image) { return image[0] / 2; }
    static int height(machine::ImageView image) { return image[1]; }

    machine::headless::HeadlessHost host;
    machine::Machine machine{host, VQ_TEST_DATA_DIR};
    play::GameRecords records = makeRecords();
};

TEST_F(RealArt, TheImagesFitTheBoxesThatAreErased)
{
    const auto& images = records.images;
    // Ships within their 50x22 box, the explosion drawn at (13, 1) inside it.
    for (machine::ImageView ship : {machine::ImageView(images.shipImageA), machine::ImageView(images.shipImageB)}) {
        EXPECT_LE(width(ship), play::shipBoxRight + 1);
        EXPECT_LE(height(ship), play::shipBoxBottom + 1);
    }
    EXPECT_LE(13 + width(images.explosionImage), play::shipBoxRight + 1);
    EXPECT_LE(1 + height(images.explosionImage), play::shipBoxBottom + 1);
    // The launcher fills its 51x27 box; the crash picture is drawn at (6, 2) inside it.
    EXPECT_LE(width(images.launcherImage), 51);
    EXPECT_EQ(27, height(images.launcherImage));
    EXPECT_LE(6 + width(images.crashImage), 51);
    EXPECT_LE(2 + height(images.crashImage), 27);
    EXPECT_NE(0, machine::imagePixel(images.launcherImage, 4, 26)) << "the presence pixel";
    // The ground strip from (3, 143) stays on the screen.
    EXPECT_LE(3 + width(images.groundImage), 320);
    EXPECT_LE(143 + height(images.groundImage), 200);
}

TEST_F(RealArt, WholeGamesRunInBothModes)
{
    std::mt19937 random(7);
    const std::vector<std::string> keys = {"a", "d", "k", "x", " ", "1", "5", "9", cursorLeft, cursorRight};
    records.settings.skillLevel = 9;
    records.settings.runTimeMinutes = 1;
    for (int joystick : {0, -1}) {
        records.settings.joystickControl = static_cast<std::int16_t>(joystick);
        records.game.crashFlag = 0;
        records.game.roundRobinColumn = 0;
        PassScript script;
        script.onPass = [&](const play::GameRecords&) {
            if (random() % 3 == 0)
                host.typeKey(keys[random() % keys.size()], host.nowMicros());
            host.setJoystick(static_cast<int>(random() % 200), random() % 5 == 0);
        };
        EXPECT_EQ(play::GameEnd::ScoreScreen, play::playGame(machine, records, &script));
        EXPECT_GT(records.game.hits + records.game.misses, 0);
    }
}

}  // namespace
}  // namespace playtest
