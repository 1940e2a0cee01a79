#pragma once

#include <SDL.h>

#include <cstdint>
#include <mutex>
#include <thread>

#include "machine/sdl/SdlClock.h"
#include "machine/window/ToneSynth.h"

namespace machine::sdl {

// The audio device that plays the speaker's tones. Without a device the game
// runs on silently: its waits follow the Machine's clock, not the audio.
// The device is open only while tones sound: the first tone of a run opens
// it, and once the last has been played it is let go, so that between tones
// no audio thread wakes.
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
    // A silence shorter than this is cheaper kept open: opening and letting
    // go of the device wakes more than its callbacks would meanwhile.
    static constexpr std::int64_t closeWorthMicros = 120000;

    // When the tones started so far have been played and the device may go;
    // INT64_MAX while none is open.
    std::int64_t closeDueMicros() const;
    // Lets the device go once it is due, when the game sleeps long enough
    // from now (until nextWakeMicros, unless input comes) for it to pay.
    void closeIfDone(std::int64_t nowMicros, std::int64_t nextWakeMicros);
    bool deviceOpen() const { return device_ != 0; }

private:
    bool open();
    void close();
    static void fill(void* self, Uint8* stream, int bytes);

    const SdlClock& clock_;
    window::ToneSynth synth_;
    bool enabled_;
    SDL_AudioDeviceID device_ = 0;
    std::int64_t releaseMicros_ = 0;     // the device has played what it was given this long after
    std::int64_t soundEndMicros_ = 0;    // host time at which the last tone started ends
    // Closing waits for the device to drain: it is done beside the game.
    std::thread closer_;
    std::mutex renderMutex_;
};

}  // namespace machine::sdl
