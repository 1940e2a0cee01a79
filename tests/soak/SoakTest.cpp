#include <gtest/gtest.h>

#include "soak/Soak.h"

namespace {

// Every combination of control mode, run time, skill level and problem range,
// each played by the perfect and by the random player, in one run of the program.
TEST(Soak, EverySettingWithBothPlayersKeepsTheInvariants)
{
    soak::SoakReport report = soak::runSoak({.games = 540, .seed = 1}, VQ_TEST_DATA_DIR);
    EXPECT_EQ(report.games, 540);
    EXPECT_EQ(report.exitStatus, 0);
    for (const std::string& failure : report.failures)
        ADD_FAILURE() << failure;
    // The players really played: ships were hit, and waves ended in crashes.
    EXPECT_GT(report.hits, 1000);
    EXPECT_GT(report.crashes, 100);
}

}  // namespace
