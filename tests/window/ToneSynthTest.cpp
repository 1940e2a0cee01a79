#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <vector>

#include "machine/window/ToneSynth.h"

namespace {

using machine::window::ToneSynth;

constexpr int rate = 48000;
constexpr float amplitude = 0.25f;
constexpr std::int64_t ahead = ToneSynth::scheduleAheadMicros;

// Renders like an audio device: chunks of 512 samples, each called at the
// host time its first sample corresponds to.
struct Device {
    ToneSynth synth{rate, amplitude};
    std::vector<float> out;
    std::int64_t rendered = 0;

    std::int64_t nowMicros() const { return rendered * 1000000 / rate; }
    void renderUntil(std::int64_t micros)
    {
        while (nowMicros() < micros) {
            std::vector<float> chunk(512);
            synth.render(chunk.data(), 512, nowMicros());
            out.insert(out.end(), chunk.begin(), chunk.end());
            rendered += 512;
        }
    }
    std::int64_t sampleAt(std::int64_t micros) const { return micros * rate / 1000000; }
};

// Runs of samples at full level (the tone), as [first, last) sample indices.
std::vector<std::pair<std::int64_t, std::int64_t>> loudRuns(const std::vector<float>& out)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> runs;
    std::int64_t start = -1, lastLoud = -1;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(out.size()); ++i) {
        if (std::abs(out[i]) <= amplitude * 0.5f)
            continue;
        if (start >= 0 && i - lastLoud > 30) {  // longer than half a cycle at 938 Hz: a gap
            runs.push_back({start, lastLoud + 1});
            start = -1;
        }
        if (start < 0)
            start = i;
        lastLoud = i;
    }
    if (start >= 0)
        runs.push_back({start, lastLoud + 1});
    return runs;
}

int signChanges(const std::vector<float>& out, std::int64_t from, std::int64_t to)
{
    int changes = 0;
    for (std::int64_t i = from + 1; i < to; ++i)
        changes += (out[i - 1] < 0) != (out[i] < 0);
    return changes;
}

TEST(ToneSynth, SilentUntilAToneIsStarted)
{
    Device d;
    d.renderUntil(100000);
    EXPECT_TRUE(std::all_of(d.out.begin(), d.out.end(), [](float v) { return v == 0.0f; }));
}

TEST(ToneSynth, ToneHasItsFrequencyAndExactLengthAfterTheScheduleDelay)
{
    Device d;
    d.renderUntil(10000);
    d.synth.start(1272, 10000, 109851);  // 938 Hz for two clock ticks
    d.renderUntil(300000);
    auto runs = loudRuns(d.out);
    ASSERT_EQ(runs.size(), 1u);
    const int edge = static_cast<int>(ToneSynth::edgeSeconds * rate);
    EXPECT_NEAR(runs[0].first, d.sampleAt(10000 + ahead), edge);
    EXPECT_NEAR(runs[0].second - runs[0].first, d.sampleAt(109851), 30);
    // 938 Hz: two sign changes a cycle.
    const double seconds = (runs[0].second - runs[0].first) / static_cast<double>(rate);
    EXPECT_NEAR(signChanges(d.out, runs[0].first, runs[0].second) / 2.0 / seconds, 1193180.0 / 1272, 10);
    const float peak = *std::max_element(d.out.begin(), d.out.end());
    EXPECT_NEAR(peak, amplitude, 1e-4);
}

TEST(ToneSynth, ToneThatFollowsAnotherJoinsItWithoutAGap)
{
    Device d;
    d.synth.start(1272, 0, 54925);
    // The game wakes 3 ms late to ask for the next tone, which starts where
    // the first one ends.
    d.renderUntil(54925 + 3000);
    d.synth.start(1193, 54925, 54925);
    d.renderUntil(300000);
    auto runs = loudRuns(d.out);
    ASSERT_EQ(runs.size(), 1u) << "one unbroken sound";
    EXPECT_NEAR(runs[0].second - runs[0].first, d.sampleAt(2 * 54925), 30);
    // And no dip in level at the join: only the single samples where the
    // wave changes sign are below full level.
    const std::int64_t join = d.sampleAt(ahead + 54925);
    for (std::int64_t i = join - 60; i < join + 60; ++i) {
        const bool low = std::abs(d.out[i]) < amplitude * 0.99f;
        const bool edgeOfWave = (d.out[i - 1] < 0) != (d.out[i + 1] < 0);
        ASSERT_TRUE(!low || edgeOfWave) << "sample " << i - join << " from the join: " << d.out[i];
    }
}

TEST(ToneSynth, EdgesAreSoftenedAndStopEndsTheTone)
{
    Device d;
    d.synth.start(1272, 0, 1000000);
    d.renderUntil(100000);
    d.synth.stop();
    d.renderUntil(200000);
    auto runs = loudRuns(d.out);
    ASSERT_EQ(runs.size(), 1u);
    // The first samples rise over the edge time instead of jumping to full level.
    const std::int64_t first = d.sampleAt(ahead);
    EXPECT_LT(std::abs(d.out[first]), amplitude * 0.1f);
    EXPECT_GT(std::abs(d.out[first + static_cast<int>(ToneSynth::edgeSeconds * rate) + 1]), amplitude * 0.9f);
    // After the stop, the tail falls to silence within the edge time.
    EXPECT_LT(runs[0].second, static_cast<std::int64_t>(d.out.size()) - 1000);
    EXPECT_TRUE(std::all_of(d.out.begin() + runs[0].second + 20, d.out.end(), [](float v) { return v == 0.0f; }));
}

TEST(ToneSynth, NoAmplitudeIsSilence)
{
    Device d;
    d.synth.setAmplitude(0);
    d.synth.start(1272, 0, 50000);
    d.renderUntil(100000);
    EXPECT_TRUE(std::all_of(d.out.begin(), d.out.end(), [](float v) { return v == 0.0f; }));
}

// The audio thread sleeps while nothing is to sound, and only then: a tone
// wakes it, and so does the device closing.
TEST(ToneSynth, TheAudioThreadSleepsBetweenTonesUntilATone)
{
    using namespace std::chrono_literals;
    Device d;
    auto sleeper = [&d] { return std::async(std::launch::async, [&d] { d.synth.sleepWhileSilent(); }); };
    // Nothing has sounded: it sleeps until the tone comes.
    auto asleep = sleeper();
    EXPECT_EQ(asleep.wait_for(100ms), std::future_status::timeout) << "no tone, no wake-up";
    d.synth.start(1272, d.nowMicros(), 50000);
    EXPECT_EQ(asleep.wait_for(10s), std::future_status::ready) << "the tone wakes it";
    // While a tone is to come, sounds or fades, it does not sleep.
    d.renderUntil(d.nowMicros() + 1000);
    EXPECT_EQ(sleeper().wait_for(10s), std::future_status::ready) << "a tone to come";
    d.renderUntil(d.nowMicros() + ahead + 20000);
    EXPECT_EQ(sleeper().wait_for(10s), std::future_status::ready) << "a tone sounding";
    // Once it is over, it sleeps again, and the device closing wakes it for good.
    d.renderUntil(d.nowMicros() + 100000);
    auto closing = sleeper();
    EXPECT_EQ(closing.wait_for(100ms), std::future_status::timeout) << "silence again";
    d.synth.wakeForGood();
    EXPECT_EQ(closing.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(sleeper().wait_for(10s), std::future_status::ready) << "and it sleeps no more";
}

}  // namespace
