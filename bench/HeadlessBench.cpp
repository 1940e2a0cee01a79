// The cost of the game's own work on the headless host, where time is
// virtual: a whole game played by the soak's perfect player, and a play-loop
// pass when nobody plays.
#include <benchmark/benchmark.h>

#include <memory>

#include "flow/Program.h"
#include "machine/Machine.h"
#include "machine/headless/HeadlessHost.h"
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
        case play::PassResult::GameOver:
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

BENCHMARK_MAIN();
