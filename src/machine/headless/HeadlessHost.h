#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "machine/Host.h"

namespace machine::headless {

// A host without window or sound: virtual time that moves only when the game
// waits, input scripted at virtual times, and a log of every tone.
class HeadlessHost final : public Host {
public:
    struct Tone {
        std::int64_t startMicros;
        int divider;
        std::int64_t durationMicros;
        bool operator==(const Tone&) const = default;
    };

    // Time of day at start: a fixed morning time, so that runs are reproducible.
    explicit HeadlessHost(std::int64_t timeOfDayAtStartMicros = 9LL * 3600 * 1000000);

    // Scripted input, delivered once virtual time reaches atMicros.
    void typeKey(std::string keyText, std::int64_t atMicros = 0);
    void pressCtrlBreak(std::int64_t atMicros = 0);
    void setJoystick(int count, bool buttonDown = false);
    // Ends the program (as a closed window would) once virtual time passes this.
    void endAt(std::int64_t micros) { endMicros_ = micros; }

    const std::vector<Tone>& tones() const { return tones_; }
    int presentCount() const { return presents_; }
    bool reportShown() const { return reportShown_; }

    std::int64_t nowMicros() override { return now_; }
    std::int64_t timeOfDayAtStartMicros() override { return timeOfDayAtStart_; }
    void present(const Screen&, Colors) override { ++presents_; }
    void waitUntil(std::int64_t deadlineMicros, InputSink& input) override;
    void pumpInput(InputSink& input) override;
    int readJoystickX() override { return joystickCount_; }
    bool joystickButtonDown() override { return buttonDown_; }
    void startTone(int divider, std::int64_t durationMicros) override;
    void stopTone() override {}
    void showFinalReport(const Screen&, Colors) override { reportShown_ = true; }

private:
    struct Event {
        std::int64_t atMicros;
        std::string keyText;  // empty: Ctrl-Break
    };
    void schedule(Event event);

    std::int64_t now_ = 0;
    std::int64_t timeOfDayAtStart_;
    std::int64_t endMicros_ = INT64_MAX;
    std::deque<Event> events_;  // in time order
    int joystickCount_ = 500;
    bool buttonDown_ = false;
    std::vector<Tone> tones_;
    int presents_ = 0;
    bool reportShown_ = false;
};

}  // namespace machine::headless
