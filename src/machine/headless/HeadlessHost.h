#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "machine/Host.h"

namespace machine::headless {

// A host without window or sound: virtual time that moves only when the game
// waits, input scripted at virtual times, and a log of the latest tones.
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

    // Scripted input, delivered once virtual time reaches atMicros; a wait
    // wakes at that time, as it would for a real key or button.
    void typeKey(std::string keyText, std::int64_t atMicros = 0);
    void pressCtrlBreak(std::int64_t atMicros = 0);
    // The stick's count from then on; joystickSilent: no joystick answers.
    void moveStick(int count, std::int64_t atMicros = 0);
    void setButton(bool down, std::int64_t atMicros = 0);
    // Both at once, from now on.
    void setJoystick(int count, bool buttonDown = false);
    // Runs the action in the first wait that reaches atMicros, when the game is
    // idle and the screen it presented is the one it shows: for snapshots,
    // dumps and players that look at the game's records. An action may
    // schedule further events.
    void at(std::int64_t atMicros, std::function<void()> action);
    // Ends the program (as a closed window would) once virtual time passes this.
    void endAt(std::int64_t micros) { endMicros_ = micros; }
    // Time passes without the game waiting, as when the process stalls.
    void stall(std::int64_t micros) { now_ += micros; }
    // Each clock reading moves virtual time on by this much, as a real clock
    // moves between two readings (0: time moves only in waits).
    void setClockStepMicros(std::int64_t micros) { clockStep_ = micros; }
    // Pretends to run passes due within this span together, as a window's
    // host does at its display's refresh (0: none).
    void setPassBatchMicros(std::int64_t micros) { refresh_ = micros; }
    // Lets the Machine sleep through the play-loop passes it is told are idle,
    // as a window's host does (off: every pass waits for its own deadline).
    void setSleepThroughIdlePasses(bool sleep) { sleepsThroughIdlePasses_ = sleep; }
    // The trace a Machine made after this call records into (nullptr: none).
    void setTrace(Trace* trace) { trace_ = trace; }

    // The log keeps the latest toneLogLength tones and stops, more than a test
    // looks at, so that a run of thousands of games keeps its memory.
    static constexpr std::size_t toneLogLength = 1024;
    const std::deque<Tone>& tones() const { return tones_; }
    // When stopTone was called, in virtual time.
    const std::deque<std::int64_t>& toneStops() const { return toneStops_; }
    // Every tone since the host began, also those the log no longer holds.
    std::int64_t toneCount() const { return toneCount_; }
    // Counters of a run, wide enough for any script the parser takes.
    std::int64_t presentCount() const { return presents_; }
    std::int64_t waitCount() const { return waits_; }
    bool reportShown() const { return reportShown_; }

    std::int64_t nowMicros() override { return now_ += clockStep_; }
    std::int64_t timeOfDayAtStartMicros() override { return timeOfDayAtStart_; }
    std::int64_t passBatchMicros() override { return refresh_; }
    bool sleepsThroughIdlePasses() override { return sleepsThroughIdlePasses_; }
    void present(const Screen&, Colors) override { ++presents_; }
    void waitUntil(std::int64_t deadlineMicros, InputSink& input) override;
    void pumpInput(InputSink& input) override;
    int readJoystickX() override;
    bool joystickButtonDown() override;
    void startTone(int divider, std::int64_t startMicros, std::int64_t durationMicros) override;
    void stopTone() override;
    void showFinalReport(const Screen&, Colors) override { reportShown_ = true; }
    void explainEnd(std::string_view line) override { endExplanation_ = line; }
    void setTitleWords(std::string_view words) override { titleWords_.emplace_back(words); }
    // Every title's words it was given, in turn.
    const std::vector<std::string>& titleWords() const { return titleWords_; }
    // What explainEnd was told last.
    const std::string& endExplanation() const { return endExplanation_; }
    Trace* trace() override { return trace_; }

    // Polls without a wait in between that mean the game spins: a test fails
    // with an exception rather than hang, as virtual time would never move.
    static constexpr int spinLimit = 1000000;

private:
    enum class Kind { Key, CtrlBreak, Stick, Button, Action };
    struct Event {
        std::int64_t atMicros;
        Kind kind;
        std::string keyText;
        int value = 0;
        std::function<void()> action = {};
    };
    void schedule(Event event);
    // Applies the events that are due; keys only with a sink, actions only in a wait.
    enum class InWait { No, Yes };
    void applyDue(InputSink* input, InWait inWait);
    void countPoll();

    std::int64_t now_ = 0;
    std::int64_t timeOfDayAtStart_;
    std::int64_t endMicros_ = INT64_MAX;
    std::int64_t refresh_ = 0;
    bool sleepsThroughIdlePasses_ = false;
    std::int64_t clockStep_ = 0;
    std::deque<Event> events_;  // in time order; equal times keep their order
    int joystickCount_ = joystickSilent;
    bool buttonDown_ = false;
    std::deque<Tone> tones_;
    std::deque<std::int64_t> toneStops_;
    std::int64_t toneCount_ = 0;
    std::int64_t presents_ = 0;
    std::int64_t waits_ = 0;
    int pollsSinceWait_ = 0;
    bool reportShown_ = false;
    std::string endExplanation_;
    std::vector<std::string> titleWords_;
    Trace* trace_ = nullptr;
};

}  // namespace machine::headless
