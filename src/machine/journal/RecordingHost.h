#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "machine/ForwardingHost.h"
#include "machine/journal/JournalFormat.h"

namespace machine::journal {

// Stands between a Machine and its real host and writes every answer the host
// gives to the stream as a journal (docs/JOURNAL.md), so that the session can
// be replayed exactly. Lines go out before every wait, so that the stream holds
// all but the lines of the last moment at any time: a killed program loses
// less than a second. What it does not override (forgetting a press, the
// trace) changes only what the inner host answers later, recorded then.
class RecordingHost final : public ForwardingHost {
public:
    // Writes the header at once: the given one with the time of day at start
    // and the trace of the inner host. The stream must outlive the recorder.
    // whenWritingFails is called once, right after the first write to the
    // stream that failed (errno still tells why), so that the player hears of
    // it while playing.
    RecordingHost(Host& inner, std::ostream& out, JournalHeader header,
                  std::function<void()> whenWritingFails = {});
    ~RecordingHost() override;
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    // The program has ended with this status and this screen: the last line.
    void finish(int exitStatus, std::uint64_t finalScreenHash);
    // Something could not be written (a full disk): the journal is incomplete.
    bool failed() const;

    std::int64_t nowMicros() override;
    std::int64_t timeOfDayAtStartMicros() override { return timeOfDayAtStart_; }
    void present(const Screen& screen, Colors colors) override;
    std::int64_t passBatchMicros() override;
    // From the refresh period as recorded, which is all a replay knows.
    bool sleepsThroughIdlePasses() override { return passBatchMicros() > 0; }
    void waitUntil(std::int64_t deadlineMicros, InputSink& input) override;
    void pumpInput(InputSink& input) override;
    int readJoystickX() override;
    bool joystickButtonDown() override;
    void startTone(int divider, std::int64_t startMicros, std::int64_t durationMicros) override;
    void stopTone() override;
    void showFinalReport(const Screen& screen, Colors colors) override;

private:
    class InputTap;
    // Runs the inner host's call; a ProgramEnd it throws is written as the
    // call's line (with what it had handed over) before it goes on.
    template <typename Call>
    auto ask(Question question, Call call);
    // One answer: written when it differs from the neutral one, else counted.
    void answer(Question question, bool neutral, std::string_view words = {});
    void writeLine(Question question, std::string_view words);
    void neutralWords(Question question, std::string& line) const;
    void flush();

    std::ostream& out_;
    std::function<void()> whenWritingFails_;
    std::int64_t timeOfDayAtStart_ = 0;
    std::string buffer_;
    std::string inputWords_;  // what the current pump or wait handed over
    // Calls with neutral answers since the last line, by question: written
    // out before a line of the same question, so that the replay gives that
    // line to the right call.
    std::array<int, questionCount> neutralCalls_{};
    int depth_ = 0;  // inside a call of the inner host: its questions go unrecorded
    LastAnswers last_;
    std::int64_t lastCheckMicros_ = 0;
    std::int64_t lastFlushMicros_ = 0;
    bool checked_ = false;  // a frame's hash has been written
    bool finished_ = false;
};

}  // namespace machine::journal
