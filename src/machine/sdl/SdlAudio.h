#pragma once

#include <SDL.h>

#include <cstdint>

#include "machine/sdl/SdlClock.h"
#include "machine/window/ToneSynth.h"

namespace machine::sdl {

// The audio device that plays the speaker's tones. Without a device the game
// runs on silently: its waits follow the Machine's clock, not the audio.
// After a long silence the device is let go, so that an idle game wakes
// nothing; the next tone opens it again.
class SdlAudio {
public:
    static constexpr std::int64_t idleCloseMicros = 10000000;

    // amplitude 0 (muted): no device is opened at all.
    SdlAudio(const SdlClock& clock, float amplitude);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void start(int divider, std::int64_t startMicros, std::int64_t durationMicros);
    void stop();
    void closeIfIdle(std::int64_t nowMicros);
    bool deviceOpen() const { return device_ != 0; }

private:
    bool open();
    void close();
    static void fill(void* self, Uint8* stream, int bytes);

    const SdlClock& clock_;
    window::ToneSynth synth_;
    bool enabled_;
    SDL_AudioDeviceID device_ = 0;
    std::int64_t openedMicros_ = 0;
};

}  // namespace machine::sdl
