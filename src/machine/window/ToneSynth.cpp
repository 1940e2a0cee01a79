#include "machine/window/ToneSynth.h"

#include <algorithm>
#include <cmath>

namespace machine::window {

namespace {

// The square wave's integral from 0 to x (+1 in the first half of a cycle,
// -1 in the second): the wave averaged over each sample's interval is a
// square wave sampled without aliasing steps.
double squareIntegral(double x)
{
    double f = x - std::floor(x);
    return f < 0.5 ? f : 1.0 - f;
}

}  // namespace

ToneSynth::ToneSynth(int sampleRate, float amplitude) : amplitude_(amplitude) { setSampleRate(sampleRate); }

void ToneSynth::setSampleRate(int sampleRate)
{
    sampleRate_ = sampleRate;
    edgeStep_ = static_cast<float>(1.0 / (edgeSeconds * sampleRate));
}

void ToneSynth::start(int divider, std::int64_t startMicros, std::int64_t durationMicros)
{
    {
        std::lock_guard lock(mutex_);
        if (commandCount_ == commands_.size())  // the audio thread has stalled: the oldest go
            std::move(commands_.begin() + 1, commands_.end(), commands_.begin()), --commandCount_;
        commands_[commandCount_++] = {false, std::max(divider, 1), startMicros, durationMicros};
    }
    commandCame_.notify_one();
}

void ToneSynth::stop()
{
    {
        std::lock_guard lock(mutex_);
        commands_[0] = {true};
        commandCount_ = 1;  // a stop overrides everything before it
    }
    commandCame_.notify_one();
}

void ToneSynth::sleepWhileSilent()
{
    // The audio thread's own state: no other thread changes it.
    if (sounding_ || envelope_ > 0.0f || scheduled_ > 0)
        return;
    std::unique_lock lock(mutex_);
    commandCame_.wait(lock, [this] { return commandCount_ > 0 || awake_; });
}

void ToneSynth::wakeForGood()
{
    {
        std::lock_guard lock(mutex_);
        awake_ = true;
    }
    commandCame_.notify_one();
}

void ToneSynth::takeCommands(std::int64_t nowMicros)
{
    std::array<Command, 16> taken;
    std::size_t count;
    {
        std::lock_guard lock(mutex_);
        taken = commands_;
        count = commandCount_;
        commandCount_ = 0;
    }
    const double samplesPerMicro = sampleRate_ / 1e6;
    for (std::size_t i = 0; i < count; ++i) {
        const Command& c = taken[i];
        if (c.stop) {
            scheduled_ = 0;
            sounding_ = false;
            lastEndMicros_ = -1;
            continue;
        }
        Scheduled s;
        s.increment = 1193180.0 / c.divider / sampleRate_;
        if (c.startMicros == lastEndMicros_ && lastEndSample_ >= sample_) {
            s.startSample = lastEndSample_;
        } else {
            auto ahead = static_cast<std::int64_t>(
                std::llround((c.startMicros + scheduleAheadMicros - nowMicros) * samplesPerMicro));
            s.startSample = sample_ + std::max<std::int64_t>(ahead, 0);
        }
        s.endSample = s.startSample + std::llround(c.durationMicros * samplesPerMicro);
        lastEndMicros_ = c.startMicros + c.durationMicros;
        lastEndSample_ = s.endSample;
        if (scheduled_ == schedule_.size())
            std::move(schedule_.begin() + 1, schedule_.end(), schedule_.begin()), --scheduled_;
        schedule_[scheduled_++] = s;
    }
}

float ToneSynth::nextSample()
{
    // A tone due now replaces the one sounding.
    if (scheduled_ > 0 && schedule_[0].startSample <= sample_) {
        current_ = schedule_[0];
        sounding_ = true;
        std::move(schedule_.begin() + 1, schedule_.begin() + scheduled_, schedule_.begin());
        --scheduled_;
    }
    if (sounding_ && sample_ >= current_.endSample)
        sounding_ = false;
    const float target = sounding_ ? 1.0f : 0.0f;
    envelope_ += std::clamp(target - envelope_, -edgeStep_, edgeStep_);
    ++sample_;
    if (envelope_ <= 0.0f) {
        phase_ = 0;  // the next tone begins at the start of a cycle
        return 0.0f;
    }
    const double inc = current_.increment;
    const double next = phase_ + inc;
    // A sample wholly within one half of a cycle is the half's level (the
    // integral below gives it to within far less than a float's step).
    if (next < 0.5)
        return phase_ = next, envelope_;
    if (phase_ >= 0.5 && next < 1.0)
        return phase_ = next, -envelope_;
    const double value = (squareIntegral(next) - squareIntegral(phase_)) / inc;
    phase_ = next - std::floor(next);
    return static_cast<float>(value) * envelope_;
}

void ToneSynth::render(float* out, int frames, std::int64_t nowMicros)
{
    takeCommands(nowMicros);
    // Silence until the buffer's end, as between tones: nothing to compute.
    if (!sounding_ && envelope_ <= 0.0f && (scheduled_ == 0 || schedule_[0].startSample >= sample_ + frames)) {
        std::fill(out, out + frames, 0.0f);
        sample_ += frames;
        phase_ = 0;
        return;
    }
    const float amplitude = amplitude_.load();
    for (int i = 0; i < frames; ++i)
        out[i] = nextSample() * amplitude;
}

}  // namespace machine::window
