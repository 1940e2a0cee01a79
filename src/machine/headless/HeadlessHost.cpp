#include "machine/headless/HeadlessHost.h"

#include <algorithm>
#include <stdexcept>

#include "machine/ProgramEnd.h"

namespace machine::headless {

HeadlessHost::HeadlessHost(std::int64_t timeOfDayAtStartMicros) : timeOfDayAtStart_(timeOfDayAtStartMicros) {}

void HeadlessHost::schedule(Event event)
{
    auto later = std::upper_bound(events_.begin(), events_.end(), event.atMicros,
                                  [](std::int64_t at, const Event& e) { return at < e.atMicros; });
    events_.insert(later, std::move(event));
}

void HeadlessHost::typeKey(std::string keyText, std::int64_t atMicros)
{
    schedule({atMicros, Kind::Key, std::move(keyText)});
}

void HeadlessHost::pressCtrlBreak(std::int64_t atMicros) { schedule({atMicros, Kind::CtrlBreak, {}}); }

void HeadlessHost::moveStick(int count, std::int64_t atMicros) { schedule({atMicros, Kind::Stick, {}, count}); }

void HeadlessHost::setButton(bool down, std::int64_t atMicros) { schedule({atMicros, Kind::Button, {}, down}); }

void HeadlessHost::at(std::int64_t atMicros, std::function<void()> action)
{
    schedule({atMicros, Kind::Action, {}, 0, std::move(action)});
}

void HeadlessHost::setJoystick(int count, bool buttonDown)
{
    joystickCount_ = count;
    buttonDown_ = buttonDown;
}

void HeadlessHost::applyDue(InputSink* input, InWait inWait)
{
    // Keys stay queued until someone pumps them into a sink, actions until a
    // wait; the stick and the button change as their time comes, in script order.
    for (auto it = events_.begin(); it != events_.end() && it->atMicros <= now_;) {
        switch (it->kind) {
        case Kind::Stick: joystickCount_ = it->value; break;
        case Kind::Button: buttonDown_ = it->value != 0; break;
        case Kind::Key:
            if (!input) {
                ++it;
                continue;
            }
            input->keyTyped(it->keyText);
            break;
        case Kind::CtrlBreak:
            if (!input) {
                ++it;
                continue;
            }
            input->ctrlBreak();
            break;
        case Kind::Action: {
            if (inWait == InWait::No) {
                ++it;
                continue;
            }
            // The action may schedule events, which moves the queue under
            // us: take it out first and look again from the front.
            std::function<void()> action = std::move(it->action);
            events_.erase(it);
            action();
            it = events_.begin();
            continue;
        }
        }
        it = events_.erase(it);
    }
}

void HeadlessHost::countPoll()
{
    if (++pollsSinceWait_ > spinLimit) {
        pollsSinceWait_ = 0;
        throw std::logic_error("the game polled a million times without waiting: virtual time cannot move");
    }
}

void HeadlessHost::waitUntil(std::int64_t deadlineMicros, InputSink& input)
{
    ++waits_;
    pollsSinceWait_ = 0;
    // The next scripted event wakes the sleeper at its time (at once when it
    // is already due), as a real key or button would.
    std::int64_t wake = deadlineMicros;
    if (!events_.empty())
        wake = std::min(wake, std::max(now_, events_.front().atMicros));
    now_ = std::max(now_, wake);
    if (now_ > endMicros_)
        throw ProgramEnd{0};
    applyDue(&input, InWait::Yes);
}

void HeadlessHost::pumpInput(InputSink& input)
{
    countPoll();
    applyDue(&input, InWait::No);
}

int HeadlessHost::readJoystickX()
{
    countPoll();
    applyDue(nullptr, InWait::No);
    return joystickCount_;
}

bool HeadlessHost::joystickButtonDown()
{
    countPoll();
    applyDue(nullptr, InWait::No);
    return buttonDown_;
}

namespace {

template <typename T>
void logBounded(std::deque<T>& log, T entry)
{
    if (log.size() == HeadlessHost::toneLogLength)
        log.pop_front();
    log.push_back(std::move(entry));
}

}  // namespace

void HeadlessHost::startTone(int divider, std::int64_t startMicros, std::int64_t durationMicros)
{
    logBounded(tones_, Tone{startMicros, divider, durationMicros});
    ++toneCount_;
}

void HeadlessHost::stopTone() { logBounded(toneStops_, now_); }

}  // namespace machine::headless
