#include "machine/sdl/SdlAudio.h"

#include <string>

#include "machine/UserMessage.h"

namespace machine::sdl {

SdlAudio::SdlAudio(const SdlClock& clock, float amplitude)
    : clock_(clock), synth_(window::ToneSynth::defaultSampleRate, amplitude)
{
    enabled_ = amplitude > 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (amplitude > 0 && !enabled_)
        tellUser(std::string("no sound: ") + SDL_GetError());
}

SdlAudio::~SdlAudio()
{
    if (device_ != 0) {
        // SDL waits for the device's thread, which must not sleep on.
        synth_.wakeForGood();
        SDL_CloseAudioDevice(device_);
    }
    if (enabled_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open()
{
    SDL_AudioSpec want{};
    want.freq = window::ToneSynth::defaultSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = bufferSamples;
    want.callback = &SdlAudio::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        tellUser(std::string("no sound: ") + SDL_GetError());
        enabled_ = false;  // no device now is no device later: do not retry at every tone
        return false;
    }
    synth_.setSampleRate(have.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes)
{
    auto* audio = static_cast<SdlAudio*>(self);
    audio->synth_.sleepWhileSilent();
    // The time after the sleep: the buffer is heard from about now.
    audio->synth_.render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)),
                         audio->clock_.nowMicros());
    audio->buffersFilled_.fetch_add(1, std::memory_order_relaxed);
}

void SdlAudio::start(int divider, std::int64_t startMicros, std::int64_t durationMicros)
{
    if (!enabled_)
        return;
    // Posted before the device opens: its first callback takes the tone.
    synth_.start(divider, startMicros, durationMicros);
    if (device_ == 0)
        open();
}

void SdlAudio::stop()
{
    if (device_ != 0)
        synth_.stop();
}

}  // namespace machine::sdl
