#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace machine::window {

// The speaker as the audio device hears it: square waves of 1193180 / divider
// Hz, each for its exact length, with edges softened over a fraction of a
// millisecond so that they do not click. The game thread only posts commands;
// the audio thread renders. Nothing here knows SDL.
class ToneSynth {
public:
    // The rate asked of the audio device; it may give another.
    static constexpr int defaultSampleRate = 48000;

    // Tones are heard this long after the time they ask for, so that a tone
    // that follows another is known before the audio thread gets there and
    // joins it without a gap, however late the game thread wakes.
    static constexpr std::int64_t scheduleAheadMicros = 25000;
    static constexpr double edgeSeconds = 0.0004;

    explicit ToneSynth(int sampleRate = defaultSampleRate, float amplitude = 0.15f);

    // Game thread. A tone whose start is the end of the tone before it
    // follows that one sample for sample.
    void start(int divider, std::int64_t startMicros, std::int64_t durationMicros);
    void stop();
    void setAmplitude(float amplitude) { amplitude_.store(amplitude); }

    // Audio thread: fills frames mono samples; nowMicros is the host time of
    // this call. Also the place to change the rate (the device is closed).
    void render(float* out, int frames, std::int64_t nowMicros);
    void setSampleRate(int sampleRate);

    // Audio thread: while nothing sounds, fades or is to come, sleeps until
    // a command comes, so that between tones the audio thread does not wake.
    // The device meanwhile runs dry, and the buffer rendered after it plays
    // at once: a tone is then heard as far after its start as ever.
    void sleepWhileSilent();
    // Any thread: sleepWhileSilent returns at once from now on (the device
    // is about to close, and SDL waits for its thread).
    void wakeForGood();

private:
    struct Command {
        bool stop = false;
        int divider = 0;
        std::int64_t startMicros = 0;
        std::int64_t durationMicros = 0;
    };
    struct Scheduled {
        double increment = 0;  // cycles a sample
        std::int64_t startSample = 0;
        std::int64_t endSample = 0;
    };
    void takeCommands(std::int64_t nowMicros);
    float nextSample();

    // Shared: the commands not yet taken by the audio thread.
    std::mutex mutex_;
    std::array<Command, 16> commands_{};
    std::size_t commandCount_ = 0;
    std::condition_variable commandCame_;
    bool awake_ = false;  // wakeForGood was called
    std::atomic<float> amplitude_;

    // The audio thread's own.
    int sampleRate_ = defaultSampleRate;
    float edgeStep_ = 0;  // the envelope's change a sample on an edge
    std::int64_t sample_ = 0;  // the next sample to render
    std::array<Scheduled, 16> schedule_{};  // tones to come, in order
    std::size_t scheduled_ = 0;
    std::int64_t lastEndMicros_ = -1;  // host time at which the last tone taken ends
    std::int64_t lastEndSample_ = 0;
    Scheduled current_{};
    bool sounding_ = false;
    double phase_ = 0;
    float envelope_ = 0;
};

}  // namespace machine::window
