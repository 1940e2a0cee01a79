// The ways SDL2 can play the speaker's tones, side by side: what each costs
// while a game's tones sound and between them, and how late its tones are
// heard (bench/audio_paths.py reads the sound and the threads).
//
//   vq_audio_paths PATH SECONDS PERIOD_MS
//
// plays a tone of two ticks every PERIOD_MS (a descent step's tone; 396 ms at
// skill 7) for SECONDS, or with PERIOD_MS 0 a single tone and then silence,
// and prints "tone MICROS" (the monotonic clock) as each tone is started.
// PATH is one of:
//   reopened  the device opened for each run of tones and let go (on a
//             thread of its own) after it, when the silence is long enough
//   open      the callback device kept open and playing
//   paused    the callback device kept open and paused between tones
//   queued    SDL_QueueAudio: each tone rendered whole by the game's thread
//             and queued on a device kept open
//   long      the callback device kept open with a buffer of 4096 samples
//   parked    the callback device kept open, its thread asleep in the
//             callback while nothing sounds (what the game does)
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "machine/window/ToneSynth.h"

namespace {

using machine::window::ToneSynth;

constexpr int divider = 1193;              // 1 kHz
constexpr std::int64_t toneMicros = 109850;  // two ticks
constexpr std::int64_t closeWorthMicros = 120000;

std::int64_t nowMicros()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void sleepUntil(std::int64_t micros)
{
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::microseconds(micros)));
}

struct Player {
    std::string path;
    ToneSynth synth{ToneSynth::defaultSampleRate, 0.15f};
    SDL_AudioDeviceID device = 0;
    int bufferSamples = 1024;
    std::thread closer;

    static void fill(void* self, Uint8* stream, int bytes)
    {
        auto* player = static_cast<Player*>(self);
        if (player->path == "parked")
            player->synth.sleepWhileSilent();
        player->synth.render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)), nowMicros());
    }

    void open()
    {
        if (closer.joinable())
            closer.join();
        SDL_AudioSpec want{};
        want.freq = ToneSynth::defaultSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = static_cast<Uint16>(bufferSamples);
        if (path != "queued") {
            want.callback = &Player::fill;
            want.userdata = this;
        }
        SDL_AudioSpec have{};
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device == 0) {
            std::fprintf(stderr, "no device: %s\n", SDL_GetError());
            std::exit(1);
        }
        SDL_PauseAudioDevice(device, 0);
    }

    void close()
    {
        if (device == 0)
            return;
        if (path == "parked")
            synth.wakeForGood();
        if (closer.joinable())
            closer.join();
        closer = std::thread(SDL_CloseAudioDevice, device);
        device = 0;
    }

    void tone(std::int64_t start)
    {
        if (path == "queued") {
            // Rendered whole, from its first sample: the queue plays it
            // after what the device holds.
            ToneSynth offline{ToneSynth::defaultSampleRate, 0.15f};
            offline.start(divider, 0, toneMicros);
            std::vector<float> samples(static_cast<std::size_t>(
                (toneMicros + 1000) * ToneSynth::defaultSampleRate / 1000000));
            offline.render(samples.data(), static_cast<int>(samples.size()), ToneSynth::scheduleAheadMicros);
            SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(float)));
            return;
        }
        if (path == "paused")
            SDL_PauseAudioDevice(device, 0);
        synth.start(divider, start, toneMicros);
        if (device == 0)
            open();
    }

    // The tone that started at start has been played; the next starts at next.
    void after(std::int64_t start, std::int64_t next)
    {
        const std::int64_t played =
            start + toneMicros + ToneSynth::scheduleAheadMicros + 1000000LL * bufferSamples / ToneSynth::defaultSampleRate;
        if (path == "reopened" && next - played >= closeWorthMicros) {
            sleepUntil(played);
            close();
        } else if (path == "paused") {
            sleepUntil(played);
            SDL_PauseAudioDevice(device, 1);
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: vq_audio_paths PATH SECONDS PERIOD_MS\n");
        return 2;
    }
    Player player;
    player.path = argv[1];
    const double seconds = std::atof(argv[2]);
    const std::int64_t period = std::atoll(argv[3]) * 1000;
    if (player.path == "long")
        player.bufferSamples = 4096;
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "no audio: %s\n", SDL_GetError());
        return 1;
    }
    // A device kept open is opened before the first tone, as a game would
    // at its start; the one reopened for each tone is opened by the tone.
    if (player.path != "reopened")
        player.open();
    const std::int64_t begin = nowMicros() + 200000;
    const std::int64_t end = begin + static_cast<std::int64_t>(seconds * 1e6);
    // Each tone is heard to its end before the device goes.
    const std::int64_t lastStart = end - toneMicros - 200000;
    for (std::int64_t start = begin; start <= lastStart; start += period > 0 ? period : end - begin) {
        sleepUntil(start);
        player.tone(start);
        std::printf("tone %lld\n", static_cast<long long>(start));
        std::fflush(stdout);
        player.after(start, period > 0 ? start + period : end);
    }
    sleepUntil(end);
    player.close();
    if (player.closer.joinable())
        player.closer.join();
    SDL_Quit();
    return 0;
}
