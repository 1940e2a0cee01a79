#include "machine/headless/HeadlessHost.h"

#include <algorithm>

#include "machine/ProgramEnd.h"

namespace machine::headless {

HeadlessHost::HeadlessHost(std::int64_t timeOfDayAtStartMicros) : timeOfDayAtStart_(timeOfDayAtStartMicros) {}

void HeadlessHost::schedule(Event event)
{
    auto later = std::upper_bound(events_.begin(), events_.end(), event.atMicros,
                                  [](std::int64_t at, const Event& e) { return at < e.atMicros; });
    events_.insert(later, std::move(event));
}

void HeadlessHost::typeKey(std::string keyText, std::int64_t atMicros) { schedule({atMicros, std::move(keyText)}); }

void HeadlessHost::pressCtrlBreak(std::int64_t atMicros) { schedule({atMicros, {}}); }

void HeadlessHost::setJoystick(int count, bool buttonDown)
{
    joystickCount_ = count;
    buttonDown_ = buttonDown;
}

void HeadlessHost::waitUntil(std::int64_t deadlineMicros, InputSink& input)
{
    // A scripted key wakes the sleeper at its time, as a real key event would.
    std::int64_t wake = deadlineMicros;
    if (!events_.empty() && events_.front().atMicros > now_)
        wake = std::min(wake, events_.front().atMicros);
    now_ = std::max(now_, wake);
    if (now_ > endMicros_)
        throw ProgramEnd{0};
    pumpInput(input);
}

void HeadlessHost::pumpInput(InputSink& input)
{
    while (!events_.empty() && events_.front().atMicros <= now_) {
        if (events_.front().keyText.empty())
            input.ctrlBreak();
        else
            input.keyTyped(events_.front().keyText);
        events_.pop_front();
    }
}

void HeadlessHost::startTone(int divider, std::int64_t durationMicros)
{
    tones_.push_back({now_, divider, durationMicros});
}

}  // namespace machine::headless
