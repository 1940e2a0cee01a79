#include <gtest/gtest.h>

#include "machine/ScreenHash.h"

namespace {

// The values come from the documented algorithm computed outside the game
// (FNV-1a 64 over the indices, then the background and the palette), so that
// anyone can check a script's hash against a picture; the first keeps its
// leading zero.
TEST(ScreenHash, IsFnv1aOverTheIndicesThenTheColours)
{
    machine::Screen screen;
    EXPECT_EQ(machine::screenHashText(screen, {0, 1}), "0bacb90f4a93363a");
    screen.at(0, 0) = 1;
    screen.at(319, 199) = 3;
    EXPECT_EQ(machine::screenHashText(screen, {15, 0}), "b7a365757cc66602");
}

TEST(ScreenHash, TellsFramesApartByPixelsAndColours)
{
    machine::Screen screen{};
    const machine::Colors colors{0, 1};
    const std::uint64_t blank = machine::screenHash(screen, colors);
    EXPECT_EQ(machine::screenHash(machine::Screen{}, colors), blank);
    EXPECT_NE(machine::screenHash(screen, machine::Colors{15, 1}), blank);
    EXPECT_NE(machine::screenHash(screen, machine::Colors{0, 0}), blank);
    for (auto [x, y] : {std::pair{0, 0}, {319, 0}, {160, 100}, {319, 199}}) {
        machine::Screen one = screen;
        one.at(x, y) = 1;
        EXPECT_NE(machine::screenHash(one, colors), blank) << x << "," << y;
    }
}

}  // namespace
