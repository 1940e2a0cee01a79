/*
 * Checks the random fractions a Machine gives and the seed it starts from. The fraction must stay
 * below 1, or a column computed from it would be one too high; the sequence must follow from the
 * seed alone, and the startup seed from the host's clock. The clock tests turn timer ticks into
 * microseconds at 1193180 / 65536 ticks a second.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <set>

#include "machine/Machine.h"
#include "machine/Pacing.h"
#include "machine/RandomNumbers.h"
#include "machine/headless/HeadlessHost.h"

namespace {

using machine::headless::HeadlessHost;

// An engine that gives its largest value a few times before anything else:
// the draw that makes generate_canonical round up to 1.
struct StuckHighEngine {
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    // generate_canonical takes two 32-bit draws for a double, so four high values spoil two tries
    // in a row; the 12345 after them lets a caller that draws again get a smaller fraction.
    int highLeft = 4;
    result_type operator()()
    {
        return highLeft-- > 0 ? max() : 12345;
    }
};

TEST(Random, FractionIsNeverOneEvenWhenTheEngineRoundsUp)
{
    StuckHighEngine engine;
    double r = machine::fractionBelowOne(engine);
    EXPECT_LT(r, 1.0);
    EXPECT_GE(r, 0.0);
}

TEST(Random, ColumnsFromTheFractionStayInOneToFiveAndAllComeUp)
{
    HeadlessHost host;
    machine::Machine machine{host};
    std::array<int, 6> counts{};
    constexpr int draws = 50000;
    for (int i = 0; i < draws; ++i) {
        double r = machine.randomFraction();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        int column = static_cast<int>(r * 5) + 1;
        ASSERT_GE(column, 1);
        ASSERT_LE(column, 5);
        ++counts[column];
    }
    // 10000 draws are expected for each column, give or take 1000. The standard deviation is about
    // 89, so chance does not fail this. counts[0] stays unused.
    for (int column = 1; column <= 5; ++column)
        EXPECT_NEAR(counts[column], draws / 5, draws / 50) << "column " << column;
}

TEST(Random, SequenceDependsOnlyOnTheSeed)
{
    HeadlessHost hostA, hostB;
    machine::Machine a{hostA}, b{hostB};
    a.seedRandom(700);
    b.randomFraction();  // state before the seed does not matter
    b.seedRandom(700);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.randomFraction(), b.randomFraction()) << "draw " << i;
    a.seedRandom(1);
    b.seedRandom(2);
    EXPECT_NE(a.randomFraction(), b.randomFraction());
}

TEST(Random, StartupSeedTakesExactlyTheValuesZeroTo765)
{
    const std::int64_t ticksPerDay = machine::pacing::ticksIn(86400LL * 1000000);
    EXPECT_EQ(ticksPerDay, 1573040);  // the BIOS's count at midnight
    std::set<int> seen;
    for (std::int64_t tick = 0; tick < ticksPerDay; ++tick) {
        // The middle of each tick, so that rounding of the time does not matter.
        std::int64_t micros = (tick * 65536 * 1000000 + 32768LL * 1000000) / 1193180;
        int seed = machine::startupSeed(micros);
        // The seed is the low byte of the tick plus twice the next byte; higher bits drop out. The
        // largest is 255 + 2 * 255 = 765.
        ASSERT_EQ(seed, static_cast<int>((tick & 0xFF) + 2 * ((tick >> 8) & 0xFF))) << "tick " << tick;
        seen.insert(seed);
    }
    // 766 different whole numbers from 0 to 765 leave no gap.
    EXPECT_EQ(seen.size(), 766u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 765);
}

TEST(Random, StartsWithTheSameSeedGiveTheSameSequence)
{
    // Ticks 0x0103 and 0x0301 both give 3 + 2 × 1 = 5 and 1 + 2 × 3 = 7; 0x0105 gives 7 as well.
    auto microsOfTick = [](std::int64_t tick) { return (tick * 65536 * 1000000 + 32768LL * 1000000) / 1193180; };
    ASSERT_EQ(machine::startupSeed(microsOfTick(0x0301)), machine::startupSeed(microsOfTick(0x0105)));
    // The hosts differ only in their starting clock, which gives the seeds 7, 7 and 5.
    HeadlessHost hostA{microsOfTick(0x0301)}, hostB{microsOfTick(0x0105)}, hostC{microsOfTick(0x0103)};
    machine::Machine a{hostA}, b{hostB}, c{hostC};
    double firstA = a.randomFraction();
    EXPECT_EQ(firstA, b.randomFraction());
    EXPECT_NE(firstA, c.randomFraction());
}

}  // namespace
