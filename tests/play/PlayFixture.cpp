/*
 * Builds the records the play tests start from and drives the game in small steps for them.
 * makeRecords fills the tables and draws plain one-colour images, so a test can tell from a pixel
 * which figure it sees. The PlayTest helpers then work on the fixture's one machine and one set of
 * records: they start a wave, place the launcher or lower a ship, and read the screen back. A wave
 * has to be started before ships are lowered, since the descent works on the columns' current
 * state.
 */
#include "play/PlayFixture.h"

#include "display/DigitGlyphs.h"
#include "machine/PixelImage.h"
#include "play/Descent.h"
#include "play/GameSetup.h"
#include "play/Launcher.h"

namespace playtest {

namespace {

// A block of width by height pixels whose colours come from colourAt(x, y).
template <std::size_t Words>
machine::PixelImage<Words> block(int width, int height, const std::function<int(int, int)>& colourAt)
{
    // Starts all zero, which the OR below relies on. The first word holds the row width in bits,
    // two for a pixel, so 44 pixels give 88.
    machine::PixelImage<Words> image{};
    image[0] = static_cast<std::int16_t>(2 * width);
    image[1] = static_cast<std::int16_t>(height);
    EXPECT_LE(static_cast<std::size_t>(machine::imageBytesFor(width, height)), 2 * Words);
    int rowBytes = machine::rowBytesFor(2 * width);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Four pixels share a byte, the leftmost in the top bits: x = 5 goes to byte 1 of its
            // row, shifted left by 4. Colours must stay within 0 to 3, or they spill into the
            // neighbouring pixel.
            std::size_t k = static_cast<std::size_t>(y * rowBytes + x / 4);
            auto bits = static_cast<std::uint8_t>(colourAt(x, y) << (6 - 2 * (x % 4)));
            machine::setImageByte(image, k, static_cast<std::uint8_t>(machine::imageByte(image, k) | bits));
        }
    return image;
}

// A ship of 44 by 20 pixels: a hull above and below the rows of its addends (y 8..14).
std::function<int(int, int)> shipOf(int colour)
{
    return [colour](int, int y) { return y < 7 || y >= 16 ? colour : 0; };
}

}  // namespace

play::GameRecords makeRecords()
{
    play::GameRecords records;
    auto& t = records.tables;
    // The tables count from 1, so entry 0 is a filler here and in the tables below.
    t.descentDelay = {0, 158, 142, 128, 112, 95, 80, 65, 50, 37};
    // Rows lie 7 pixels apart: row 1 at y 1, row 14 at y 92.
    for (int row = 1; row <= 14; ++row)
        t.rowY[row] = static_cast<std::int16_t>(1 + 7 * (row - 1));
    t.columnX = {0, 6, 71, 136, 201, 266};
    t.starX = {0, 2, 70, 144, 200, 246, 316, 2, 56, 121, 190, 253, 318, 5, 66, 127, 197, 262, 316, 62, 200, 255};
    t.starY = {0, 3, 5, 0, 6, 0, 5, 31, 32, 33, 29, 31, 29, 54, 55, 55, 55, 57, 60, 74, 73, 75};
    display::buildDigitGlyphs(t.glyphs);
    t.glyphs.blank = display::glyphOfRows({});
    using namespace std::string_literals;
    // The nulls are added as single characters because a plain literal would end at them. They
    // land at positions 22 and 30, each followed by the letter of its cursor key.
    t.keyboardKeyMap = "KkSsXxMmTtIiWw JjAa<,"s + '\0' + "KLlDd>."s + '\0' + "M0123456789"s + '\3';
    t.joystickKeyMap = "Tt"s + '\3';

    auto& images = records.images;
    images.shipImageA = block<play::shipImageWords>(44, 20, shipOf(shipAColour));
    images.shipImageB = block<play::shipImageWords>(44, 20, shipOf(shipBColour));
    // The launcher: a body above the answer and a base row holding the presence pixel (4, 26).
    images.launcherImage = block<play::launcherImageWords>(
        50, 27, [](int, int y) { return y < 15 || y == 26 ? launcherColour : 0; });
    images.explosionImage = block<play::explosionImageWords>(24, 20, [](int, int) { return explosionColour; });
    images.crashImage = block<play::crashImageWords>(40, 24, [](int, int) { return crashColour; });
    images.groundImage = block<play::groundImageWords>(312, 40, [](int, int) { return groundColour; });
    return records;
}

std::optional<play::GameEnd> PlayTest::play(PassScript& script)
{
    // The exception passes out through playGame, so the records and the screen stay as they were
    // when the script threw it.
    try {
        return play::playGame(machine, records, &script);
    } catch (const StopGame&) {
        return std::nullopt;
    }
}

void PlayTest::startFirstWave()
{
    play::startGame(machine, records.game, records.settings);
    ASSERT_EQ(play::startWave(machine, records), play::WaveStart::Play);
}

void PlayTest::placeLauncher(int column)
{
    // The column must be set first, because drawLauncher gets it only through the records.
    records.game.launcherColumn = static_cast<std::int16_t>(column);
    play::drawLauncher(machine, records);
}

void PlayTest::lowerShip(int column, int row)
{
    // The column is named anew before each step. A ship already at or below the row takes no step,
    // and any result but Next ends the loop.
    while (records.columns[column].row < row) {
        records.game.pendingMissColumn = static_cast<std::int16_t>(column);
        ASSERT_EQ(play::PassResult::Next, play::descendStep(machine, records));
    }
}

bool PlayTest::showsGlyph(const display::Glyph& glyph, int x, int y) const
{
    // Clear glyph pixels are compared too, so leftovers of another figure inside the block count
    // as a mismatch.
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column)
            if (colourAt(x + column, y + row) != machine::imagePixel(glyph, column, row))
                return false;
    return true;
}

bool PlayTest::allColour(int x1, int y1, int x2, int y2, int colour) const
{
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (colourAt(x, y) != colour)
                return false;
    return true;
}

}  // namespace playtest
