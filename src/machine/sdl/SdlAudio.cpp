#include "machine/sdl/SdlAudio.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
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
    close();
    if (closer_.joinable())
        closer_.join();
    if (enabled_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open()
{
    // SDL's table of devices is not to be changed from two threads at once,
    // and the synthesiser's rate not while the old device may still render.
    if (closer_.joinable())
        closer_.join();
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
    // A tone's last sample is rendered within one buffer of being due; the
    // device then plays out what it holds while SDL lets it go.
    releaseMicros_ = window::ToneSynth::scheduleAheadMicros + 1000000LL * have.samples / have.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::close()
{
    if (device_ == 0)
        return;
    if (closer_.joinable())
        closer_.join();
    closer_ = std::thread(SDL_CloseAudioDevice, device_);
    device_ = 0;
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes)
{
    auto* audio = static_cast<SdlAudio*>(self);
    // The thread of a device being let go may still be in its last callback
    // when the next tone has opened another.
    std::lock_guard lock(audio->renderMutex_);
    audio->synth_.render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)),
                         audio->clock_.nowMicros());
}

void SdlAudio::start(int divider, std::int64_t startMicros, std::int64_t durationMicros)
{
    if (!enabled_)
        return;
    if (device_ == 0 && !open())
        return;
    synth_.start(divider, startMicros, durationMicros);
    soundEndMicros_ = std::max(soundEndMicros_, startMicros + durationMicros);
}

void SdlAudio::stop()
{
    if (device_ == 0)
        return;
    synth_.stop();
    soundEndMicros_ = clock_.nowMicros();
}

std::int64_t SdlAudio::closeDueMicros() const
{
    return device_ == 0 ? INT64_MAX : soundEndMicros_ + releaseMicros_;
}

void SdlAudio::closeIfDone(std::int64_t nowMicros, std::int64_t nextWakeMicros)
{
    if (nowMicros >= closeDueMicros() && nextWakeMicros - nowMicros >= closeWorthMicros)
        close();
}

}  // namespace machine::sdl
