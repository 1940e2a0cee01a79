#include "machine/sdl/SdlAudio.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "machine/UserMessage.h"

namespace machine::sdl {

SdlAudio::SdlAudio(const SdlClock& clock, float amplitude) : clock_(clock), synth_(window::ToneSynth::defaultSampleRate, amplitude)
{
    enabled_ = amplitude > 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (amplitude > 0 && !enabled_)
        tellUser(std::string("no sound: ") + SDL_GetError());
    if (enabled_)
        open();
}

SdlAudio::~SdlAudio()
{
    close();
    if (enabled_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open()
{
    SDL_AudioSpec want{};
    want.freq = window::ToneSynth::defaultSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 11 ms: short enough for the tones to start on time
    want.callback = &SdlAudio::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        tellUser(std::string("no sound: ") + SDL_GetError());
        enabled_ = false;  // no device now is no device later: do not retry at every tone
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    synth_.setSampleRate(have.freq);
    openedMicros_ = clock_.nowMicros();
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::close()
{
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes)
{
    auto* audio = static_cast<SdlAudio*>(self);
    audio->synth_.render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)),
                         audio->clock_.nowMicros());
}

void SdlAudio::start(int divider, std::int64_t startMicros, std::int64_t durationMicros)
{
    if (!enabled_)
        return;
    synth_.start(divider, startMicros, durationMicros);
    if (device_ == 0)
        open();
}

void SdlAudio::stop()
{
    if (device_ != 0)
        synth_.stop();
}

void SdlAudio::closeIfIdle(std::int64_t nowMicros)
{
    if (device_ != 0 && nowMicros - std::max(synth_.lastSoundMicros(), openedMicros_) > idleCloseMicros)
        close();
}

}  // namespace machine::sdl
