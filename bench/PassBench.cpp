// The cost of the game's own work on the headless host, where time is
// virtual: what a play-loop pass costs when nobody plays.
#include <benchmark/benchmark.h>

#include "flow/Program.h"
#include "machine/Machine.h"
#include "machine/headless/HeadlessHost.h"
#include "play/GameSetup.h"
#include "play/PlayLoop.h"

namespace {

using machine::headless::HeadlessHost;

// Passes of keyboard-mode games at the default settings with nobody playing:
// ships come down, crash, and new waves and games begin as the loop demands.
void onePass(benchmark::State& state)
{
    HeadlessHost host;
    machine::Machine machine(host, VQ_BENCH_DATA_DIR);
    auto records = std::make_unique<flow::RunRecords>();
    flow::runStartup(machine, *records);
    play::startGame(machine, *records);
    play::startWave(machine, *records);
    play::loopEntry(machine, *records);
    std::int64_t waves = 0;
    for (auto _ : state) {
        switch (play::runPass(machine, *records)) {
        case play::PassResult::Crash:
            ++waves;
            machine.endPass();
            if (play::startWave(machine, *records) == play::WaveStart::GameOver) {
                play::startGame(machine, *records);
                play::startWave(machine, *records);
            }
            play::loopEntry(machine, *records);
            break;
        case play::PassResult::GameOver:
            play::startGame(machine, *records);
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
