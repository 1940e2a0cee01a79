#include <set>
#include <string>

#include "FlowFixture.h"
#include "flow/Program.h"

namespace flowtest {
namespace {

using namespace std::string_literals;

class Program : public FlowTest {
protected:
    // Runs the whole program until it ends; the exit status.
    int runProgram(play::PassObserver* observer = nullptr)
    {
        try {
            flow::runProgram(machine_, records_, observer);
        } catch (const machine::ProgramEnd& end) {
            return end.exitStatus;
        }
        ADD_FAILURE() << "runProgram returned";
        return -1;
    }
    bool titlePictureShown() const
    {
        for (int x = 0; x < 8; ++x)
            if (machine_.screen().at(x, 100) != 3 - x % 4)
                return false;
        return true;
    }
};

// A game starts at gameStart and is ended with T at endKey; its score screen's
// delay is over well before afterScoreDelay.
constexpr std::int64_t gameStart = 100 * ms;
constexpr std::int64_t endKey = 600 * ms;
constexpr std::int64_t afterScoreDelay = 4500 * ms;

TEST_F(Program, OptionsMenuFromTheTitleLeadsBackToTheTitle)
{
    typeKeys({"\x10", "5"}, 100 * ms, 200 * ms);
    host_.endAt(600 * ms);
    runProgram();
    EXPECT_EQ(records_.screen, flow::ScreenId::Title);
    EXPECT_TRUE(titlePictureShown());
    EXPECT_EQ(machine_.colors(), (machine::Colors{15, 0}));
}

TEST_F(Program, TitleKeyStartsAGameAndItsEndShowsTheScores)
{
    host_.typeKey("\x03", gameStart);  // Ctrl-C on the title is an ordinary key
    host_.typeKey("T", endKey);
    host_.endAt(endKey + 1000 * ms);
    runProgram();
    EXPECT_EQ(records_.screen, flow::ScreenId::Score);
    // A game ended at once: nothing hit, nothing missed, and so the lowest values are 0 from now on.
    EXPECT_EQ(records_.scores, (flow::ScoreRecords{0, 0, 0, 0}));
    EXPECT_EQ(machine_.colors(), (machine::Colors{0, 0}));
}

TEST_F(Program, ScoreScreenKeyStartsTheNextGame)
{
    host_.typeKey("a", gameStart);
    host_.typeKey("T", endKey);
    host_.typeKey("b", afterScoreDelay);
    host_.endAt(afterScoreDelay + 300 * ms);
    runProgram();
    EXPECT_EQ(records_.screen, flow::ScreenId::Play);
    EXPECT_EQ(machine_.colors(), (machine::Colors{0, 1}));
}

TEST_F(Program, OptionsMenuFromTheScoreScreenLeadsToTheTitle)
{
    host_.typeKey("a", gameStart);
    host_.typeKey("T", endKey);
    typeKeys({"\x10", "1", "3", "5"}, afterScoreDelay);
    host_.endAt(afterScoreDelay + 1000 * ms);
    runProgram();
    EXPECT_EQ(records_.screen, flow::ScreenId::Title);
    EXPECT_TRUE(titlePictureShown());
    EXPECT_EQ(machine_.colors(), (machine::Colors{15, 0}));
    EXPECT_EQ(records_.settings.skillLevel, 3);
}

// Ctrl-C, or Ctrl-Break which the keyboard reports as the same key.
class ProgramLeft : public Program, public ::testing::WithParamInterface<bool> {};

TEST_P(ProgramLeft, DuringPlayWithoutScores)
{
    host_.typeKey("a", gameStart);
    if (GetParam())
        host_.pressCtrlBreak(endKey);
    else
        host_.typeKey("\x03", endKey);
    host_.endAt(60000 * ms);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_LT(host_.nowMicros(), endKey + 1000 * ms) << "ended by the key, not by the host";
    EXPECT_FALSE(host_.reportShown());
    EXPECT_EQ(records_.screen, flow::ScreenId::Play);
    EXPECT_EQ(records_.scores, (flow::ScoreRecords{1000, 0, 1000, 0})) << "no record changes";
}

INSTANTIATE_TEST_SUITE_P(CtrlCOrCtrlBreak, ProgramLeft, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "CtrlBreak" : "CtrlC");
                         });

// Sees where on the stack each play-loop pass runs, and counts the games: the
// score screen's delay stands between the passes of two games.
class StackDepths final : public play::PassObserver {
public:
    explicit StackDepths(machine::headless::HeadlessHost& host) : host_(host) {}
    void afterPass(const play::GameRecords&, const play::PassView&) override
    {
        int local = 0;
        depths.insert(reinterpret_cast<std::uintptr_t>(&local));
        if (games == 0 || host_.nowMicros() - lastPass_ > 2000 * ms)
            ++games;
        lastPass_ = host_.nowMicros();
    }
    std::set<std::uintptr_t> depths;
    int games = 0;

private:
    machine::headless::HeadlessHost& host_;
    std::int64_t lastPass_ = 0;
};

TEST_F(Program, GameAfterGameRunsAtTheSameDepthOfStack)
{
    constexpr int games = 60;
    constexpr std::int64_t cycle = 5000 * ms;
    host_.typeKey("a", gameStart);
    for (int i = 0; i < games; ++i) {
        host_.typeKey("T", endKey + i * cycle);
        host_.typeKey(i % 2 ? "b"s : "\0M"s, afterScoreDelay + i * cycle);  // cursor right, or b
    }
    host_.endAt(afterScoreDelay + (games - 1) * cycle + 300 * ms);
    StackDepths observer(host_);
    runProgram(&observer);
    EXPECT_EQ(records_.screen, flow::ScreenId::Play);
    EXPECT_EQ(observer.games, games + 1);
    // A screen that called the next one would go deeper with every game.
    EXPECT_LT(observer.depths.size(), 10u);
    EXPECT_FALSE(observer.depths.empty());
}

// The data files the build makes carry a run from start-up through a game.
TEST(ProgramOnShippedData, ReachesTheScoreScreen)
{
    machine::headless::HeadlessHost host;
    machine::Machine machine(host, VQ_TEST_DATA_DIR);
    flow::RunRecords records;
    host.typeKey("a", gameStart);
    host.typeKey("T", 10000 * ms);
    host.endAt(15000 * ms);
    EXPECT_THROW(flow::runProgram(machine, records), machine::ProgramEnd);
    saveScreenIfAsked(machine, "shipped-score-screen.png");
    EXPECT_FALSE(host.reportShown());
    EXPECT_EQ(records.screen, flow::ScreenId::Score);
}

}  // namespace
}  // namespace flowtest
