// What keeping practice costs: the size of a child's kept sessions, and the
// time the desktop's writer of a kept session takes from the game.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <iostream>
#include <filesystem>
#include <memory>
#include <string>

#include "flow/Program.h"
#include "machine/Machine.h"
#include "machine/headless/HeadlessHost.h"
#include "play/GameSetup.h"
#include "practice/log/PracticeLogWriter.h"
#include "practice/store/KeptPractice.h"
#include "soak/SoakPlayers.h"

namespace {

using machine::headless::HeadlessHost;

// A child's year: a session of ten minutes' play on each of 200 days.
constexpr int sessionsAYear = 200;
constexpr std::int64_t second = 1000000;
constexpr std::int64_t playASession = 600 * second;

// A brisk child in keyboard mode: an answer every three seconds (the pace of
// a fluent fact, as fact-fluency tools time it), one in five of them wrong,
// each at the lowest ship: moves under it, types the answer, fires.
class BriskChild {
public:
    explicit BriskChild(soak::SoakHands& hands) : hands_(hands) {}
    void afterPass(const play::GameRecords& r, std::int64_t now)
    {
        const play::GameState& g = r.game;
        if (now < restUntil_)
            return;
        if (target_ == 0) {
            for (int c = 1; c <= play::columnCount; ++c)
                if (r.columns[c].row >= 1 && r.columns[c].row <= 13 && (target_ == 0 || r.columns[c].row > r.columns[target_].row))
                    target_ = c;
            if (target_ == 0)
                return;
            answer_ = r.columns[target_].sum + (++shots_ % 5 == 0 ? 1 : 0);
            typed_ = false;
        }
        if (g.launcherColumn != target_) {
            hands_.type(g.launcherColumn < target_ ? "l" : "j");
        } else if (!typed_) {
            for (char digit : std::to_string(answer_))
                hands_.type(std::string(1, digit));
            typed_ = true;
        } else if (g.answer == answer_) {
            hands_.type(" ");
            target_ = 0;
            restUntil_ = now + 3 * second;
        } else {
            typed_ = false;  // typed over a fresh answer's first digit: again
        }
    }

private:
    soak::SoakHands& hands_;
    int target_ = 0;
    int answer_ = 0;
    int shots_ = 0;
    bool typed_ = false;
    std::int64_t restUntil_ = 0;
};

// The perfect player at skill 9: the most ships and shots a minute the game
// allows (a hit every second or so), more than any child keeps up.
enum class Pace { BriskChild, Fastest };

// Plays games one after the other, each begun by a key on the score screen,
// until they make ten minutes of play, and then closes the window.
class Session final : public play::PassObserver {
public:
    Session(HeadlessHost& host, app::PracticeLogWriter& log, Pace pace)
        : host_(host), hands_(host, 1), child_(hands_), log_(log), pace_(pace)
    {
    }
    void afterPass(const play::GameRecords& records, const play::PassView& pass) override
    {
        if (pace_ == Pace::Fastest) {
            if (newGame_)
                player_.newGame(hands_);
            player_.afterPass(records, hands_);
        } else {
            child_.afterPass(records, host_.nowMicros());
        }
        newGame_ = false;
        log_.afterPass(records, pass);
        ++passes;
        if (newGameAt_ < 0)
            newGameAt_ = host_.nowMicros();
        // A game ends at its run time, by T, or with the crash of its last wave.
        const bool ended = play::isGameOver(pass.result) ||
                           (pass.result == play::PassResult::Crash && records.game.waveCount >= play::wavesPerGame);
        if (!ended)
            return;
        newGame_ = true;
        played_ += host_.nowMicros() - newGameAt_;
        newGameAt_ = -1;
        // Give or take the last seconds of a five-minute game.
        if (played_ >= playASession - 10 * second)
            host_.endAt(host_.nowMicros() + 3 * second);
        else
            host_.typeKey("x", host_.nowMicros() + 5 * second);  // past the score screen's delay
    }
    std::int64_t passes = 0;

private:
    HeadlessHost& host_;
    soak::SoakHands hands_;
    soak::PerfectPlayer player_;
    BriskChild child_;
    std::int64_t newGameAt_ = -1;  // when the game being played began
    std::int64_t played_ = 0;
    app::PracticeLogWriter& log_;
    Pace pace_;
    bool newGame_ = true;
};

// One session played headless, its practice log handed to the sink.
std::int64_t playSession(const app::PracticeSink& sink, Pace pace)
{
    HeadlessHost host;
    machine::Machine machine(host, VQ_BENCH_DATA_DIR);
    machine.seedRandom(1);
    // Ctrl-P: the options menu; five minutes, and skill 9 for the fastest
    // (a child plays at the skill the game starts with)
    host.typeKey("\x10", second);
    for (const char* key : {"3", "5", pace == Pace::Fastest ? "1" : "5", "9", "5"})
        host.typeKey(key, second + second / 2);
    host.typeKey("x", 3 * second);
    app::PracticeHeader header{VQ_VERSION, "A child with a long name", "20261221-090000.000000", "2026-12-21", 0, {}};
    app::PracticeLogWriter log(header, sink, [&host] { return host.nowMicros(); });
    auto records = std::make_unique<flow::RunRecords>();
    Session session(host, log, pace);
    try {
        flow::runProgram(machine, *records, &session);
    } catch (const machine::ProgramEnd&) {
        log.finish(*records, app::GameEnding::LeftProgram);
    }
    return session.passes;
}

// The practice log of one session of ten minutes' play, and a year of them:
// at a brisk child's pace (0) and at the fastest the game can be played (1).
void tenMinuteSessionKept(benchmark::State& state)
{
    const Pace pace = state.range(0) == 0 ? Pace::BriskChild : Pace::Fastest;
    std::string kept;
    std::int64_t chunks = 0;
    for (auto _ : state) {
        kept.clear();
        chunks = 0;
        playSession([&](std::string_view chunk) {
            kept += chunk;
            ++chunks;
        }, pace);
    }
    state.counters["sessionKB"] = static_cast<double>(kept.size()) / 1000.0;
    state.counters["yearMB"] = static_cast<double>(kept.size()) * sessionsAYear / 1e6;
    state.counters["chunks"] = static_cast<double>(chunks);
}
BENCHMARK(tenMinuteSessionKept)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The fastest session kept in a file of its own as the desktop keeps it (each
// chunk written at once, the file synced at most once a second), against a
// sink that throws the text away: the difference is the writer's cost.
void tenMinuteSessionWritten(benchmark::State& state)
{
    const bool toFile = state.range(0) != 0;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vq-keep-bench-" + std::to_string(::getpid()));
    std::int64_t passes = 0;
    for (auto _ : state) {
        std::unique_ptr<app::KeptSessionFile> file;
        if (toFile)
            file = app::KeptSessionFile::create(root, "Ann", std::time(nullptr), std::cerr);
        passes = playSession([&](std::string_view chunk) {
            if (file)
                file->write(chunk);
            benchmark::DoNotOptimize(chunk.data());
        }, Pace::Fastest);
    }
    std::filesystem::remove_all(root);
    state.counters["passes"] = static_cast<double>(passes);
    state.counters["perPassMicros"] =
        benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(tenMinuteSessionWritten)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
