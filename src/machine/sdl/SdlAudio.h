#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>

#include "machine/sdl/SdlClock.h"
#include "machine/window/ToneSynth.h"

namespace machine::sdl {

// The audio device that plays the speaker's tones. Without a device the game
// runs on silently: its waits follow the Machine's clock, not the audio.
// The first tone opens the device, and it stays open until the host goes:
// between tones its thread sleeps in the callback until the next tone comes
// (window::ToneSynth::sleepWhileSilent), so that no thread is made and ended
// for each tone, and none wakes while nothing sounds.
class SdlAudio {
public:
    // Samples a callback fills: about 21 ms, so that a tone is taken before
    // its first sample is due (window::ToneSynth::scheduleAheadMicros).
    static constexpr int bufferSamples = 1024;

    // amplitude 0 (muted): no device is opened at all.
    SdlAudio(const SdlClock& clock, float amplitude);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void start(int divider, std::int64_t startMicros, std::int64_t durationMicros);
    void stop();
    bool deviceOpen() const { return device_ != 0; }
    // How many buffers the device's thread has filled: for tests.
    std::int64_t buffersFilled() const { return buffersFilled_.load(); }

private:
    bool open();
    static void fill(void* self, Uint8* stream, int bytes);

    const SdlClock& clock_;
    window::ToneSynth synth_;
    bool enabled_;
    SDL_AudioDeviceID device_ = 0;
    std::atomic<std::int64_t> buffersFilled_ = 0;
};

}  // namespace machine::sdl
