// The cost of the game's own work on the headless host, where time is
// virtual: a whole game played by the soak's perfect player, and a play-loop
// pass when nobody plays.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "app/JournalReplay.h"
#include "app/Recording.h"
#include "flow/Program.h"
#include "machine/Machine.h"
#include "machine/Trace.h"
#include "machine/headless/HeadlessHost.h"
#include "machine/journal/RecordingHost.h"
#include "play/GameSetup.h"
#include "play/Play.h"
#include "play/PlayLoop.h"
#include "soak/SoakPlayers.h"

namespace {

using machine::headless::HeadlessHost;

// The tables and images of a run, as start-up leaves them.
std::unique_ptr<flow::RunRecords> startedRecords(machine::Machine& machine)
{
    auto records = std::make_unique<flow::RunRecords>();
    flow::runStartup(machine, *records);
    return records;
}

// Hands every pass to the perfect player and counts the passes.
class PerfectHands final : public play::PassObserver {
public:
    PerfectHands(HeadlessHost& host, std::uint32_t seed) : hands_(host, seed) {}

    void newGame() { player_.newGame(hands_); }
    void afterPass(const play::GameRecords& records, const play::PassView&) override
    {
        ++passes;
        player_.afterPass(records, hands_);
    }

    std::int64_t passes = 0;

private:
    soak::SoakHands hands_;
    soak::PerfectPlayer player_;
};

// One whole game of 5 minutes at skill 9 in keyboard mode, from its start to
// the end of its run time, played by a player who never misses.
void fiveMinuteGame(benchmark::State& state)
{
    HeadlessHost host;
    machine::Machine machine(host, VQ_BENCH_DATA_DIR);
    const auto started = startedRecords(machine);
    started->settings.skillLevel = 9;
    started->settings.runTimeMinutes = 5;
    auto records = std::make_unique<flow::RunRecords>();
    PerfectHands player(host, 1);
    std::int64_t virtualMicros = 0;
    std::int64_t hits = 0;
    for (auto _ : state) {
        *records = *started;
        player.newGame();
        const std::int64_t before = host.nowMicros();
        play::playGame(machine, *records, &player);
        virtualMicros += host.nowMicros() - before;
        hits += records->game.hits;
    }
    const auto perGame = benchmark::Counter::kAvgIterations;
    state.counters["virtualSeconds"] = benchmark::Counter(static_cast<double>(virtualMicros) / 1e6, perGame);
    state.counters["passes"] = benchmark::Counter(static_cast<double>(player.passes), perGame);
    state.counters["hits"] = benchmark::Counter(static_cast<double>(hits), perGame);
}
BENCHMARK(fiveMinuteGame)->Unit(benchmark::kMillisecond);

// Passes of keyboard-mode games at the default settings with nobody playing:
// ships come down, crash, and new waves and games begin as the loop demands.
void onePass(benchmark::State& state)
{
    HeadlessHost host;
    machine::Machine machine(host, VQ_BENCH_DATA_DIR);
    auto records = startedRecords(machine);
    play::startGame(machine, records->game, records->settings);
    play::startWave(machine, *records);
    play::loopEntry(machine, *records);
    std::int64_t waves = 0;
    for (auto _ : state) {
        switch (play::runPass(machine, *records)) {
        case play::PassResult::Crash:
            ++waves;
            machine.endPass();
            if (play::startWave(machine, *records) == play::WaveStart::GameOver) {
                play::startGame(machine, records->game, records->settings);
                play::startWave(machine, *records);
            }
            play::loopEntry(machine, *records);
            break;
        case play::PassResult::RunTimeOver:
        case play::PassResult::EndedWithT:
            play::startGame(machine, records->game, records->settings);
            play::startWave(machine, *records);
            play::loopEntry(machine, *records);
            break;
        default: machine.endPass(); break;
        }
    }
    state.counters["waves"] = static_cast<double>(waves);
}
BENCHMARK(onePass);

}  // namespace

// A whole run as the window host would have it recorded: a clock that moves
// between readings, passes batched to a 60 Hz display. The options menu sets
// skill 9 and 5 minutes, the perfect player plays the game to its end, and
// the window is closed on the score screen. Returns the journal (empty
// without recording) and counts the passes.
class SessionHands final : public play::PassObserver {
public:
    explicit SessionHands(HeadlessHost& host) : host_(host), hands_(host, 1) {}
    void afterPass(const play::GameRecords& records, const play::PassView& pass) override
    {
        if (passes++ == 0)
            player_.newGame(hands_);
        player_.afterPass(records, hands_);
        if (play::isGameOver(pass.result))
            host_.endAt(host_.nowMicros() + 4000000);
    }
    std::int64_t passes = 0;

private:
    HeadlessHost& host_;
    soak::SoakHands hands_;
    soak::PerfectPlayer player_;
};

std::string fiveMinuteSession(bool record, std::int64_t& passes)
{
    HeadlessHost host;
    host.setPassBatchMicros(16667);
    host.setClockStepMicros(3);
    std::ostringstream journal;
    std::unique_ptr<machine::journal::RecordingHost> recorder;
    if (record)
        recorder = std::make_unique<machine::journal::RecordingHost>(host, journal,
                                                                     app::recordingHeader(VQ_BENCH_DATA_DIR, 1));
    machine::Machine machine(recorder ? static_cast<machine::Host&>(*recorder) : host, VQ_BENCH_DATA_DIR);
    machine.seedRandom(1);
    host.typeKey("\x10", 1000000);  // Ctrl-P: the options menu
    for (const char* key : {"1", "9", "3", "5", "5"})
        host.typeKey(key, 1500000);
    host.typeKey("x", 3000000);
    auto records = std::make_unique<flow::RunRecords>();
    SessionHands hands(host);
    try {
        flow::runProgram(machine, *records, &hands);
    } catch (const machine::ProgramEnd& end) {
        if (recorder)
            recorder->finish(end.exitStatus, machine::screenHash(machine.screen(), machine.colors()));
    }
    passes = hands.passes;
    return journal.str();
}

// Replaying the journal of that run, from its text to the state at its end:
// the whole program in virtual time, start-up and score screen included.
void replayFiveMinuteGame(benchmark::State& state)
{
    std::int64_t passes = 0;
    const std::string journal = fiveMinuteSession(true, passes);
    std::int64_t lines = 0;
    for (char c : journal)
        lines += c == '\n';
    for (auto _ : state) {
        machine::journal::JournalReader reader(journal);
        app::JournalReplay replay(reader, VQ_BENCH_DATA_DIR);
        if (replay.run() != app::JournalReplay::End::Finished)
            state.SkipWithError("the replay did not reach the end of the journal");
    }
    state.counters["passes"] = static_cast<double>(passes);
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["kilobytes"] = static_cast<double>(journal.size()) / 1024.0;
}
BENCHMARK(replayFiveMinuteGame)->Unit(benchmark::kMillisecond);

// The same run played with and without the recorder between the game and its
// host: the difference is what recording costs, per pass of 6 ms.
void fiveMinuteSessionPlayed(benchmark::State& state)
{
    const bool record = state.range(0) != 0;
    std::int64_t passes = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(fiveMinuteSession(record, passes));
    state.counters["passes"] = static_cast<double>(passes);
    state.counters["perPassMicros"] =
        benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
    state.SetLabel(record ? "recorded" : "not recorded");
}
BENCHMARK(fiveMinuteSessionPlayed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
