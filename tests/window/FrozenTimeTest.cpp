#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "machine/window/FrozenTime.h"

namespace {

using machine::window::FrozenTime;

TEST(FrozenTime, StandsStillWhileFrozenAndGoesOnFromWhereItStopped)
{
    enum class Do { Read, Freeze, Thaw };
    struct Step {
        Do what;
        std::int64_t real;
        std::int64_t expectedGame;  // read after the step
    };
    FrozenTime time;
    for (const Step& s : std::vector<Step>{
             {Do::Read, 1000, 1000},      // runs with the real time at first
             {Do::Freeze, 1500, 1500},
             {Do::Read, 9000, 1500},      // frozen: the game sees no time go by
             {Do::Freeze, 9500, 1500},    // a second freeze keeps the first moment
             {Do::Thaw, 10000, 1500},     // goes on from where it stopped
             {Do::Read, 10250, 1750},
             {Do::Thaw, 11000, 2500},     // a second thaw changes nothing
             {Do::Freeze, 12000, 3500},   // pauses add up
             {Do::Thaw, 20000, 3500},
             {Do::Read, 20001, 3501},
         }) {
        if (s.what == Do::Freeze)
            time.freeze(s.real);
        else if (s.what == Do::Thaw)
            time.thaw(s.real);
        EXPECT_EQ(time.gameMicros(s.real), s.expectedGame) << "at real time " << s.real;
        EXPECT_EQ(time.frozenMicros(s.real), s.real - s.expectedGame) << "the time frozen, at " << s.real;
    }
    EXPECT_FALSE(time.frozen());
}

}  // namespace
