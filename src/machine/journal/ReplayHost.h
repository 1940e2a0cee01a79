#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "machine/Host.h"
#include "machine/journal/JournalFormat.h"
#include "machine/journal/JournalReader.h"

namespace machine::journal {

// Why a replay stopped before the program ended.
struct ReplayStopped {
    enum class Why { JournalEnds, ViewerStopped };
    Why why;
    int line;  // the journal's next line
};

// A host that gives the Machine the answers of a journal in turn: the clock of
// the recorded session, its keys, stick and button. Alone it runs in virtual
// time, as fast as it can. With a window host to show on, it draws and sounds
// there at the recorded pace, and keys in the window pause the replay (any
// key, and another to go on) or stop it (Escape or Ctrl-Break, or closing).
//
// Throws JournalMisfit when the game goes another way than the journal: a
// frame or the final screen differs from the recorded one, or the game asks
// on and on for what the journal does not hold next. Throws ReplayStopped when
// the journal ends before the program did, or the viewer stops it.
class ReplayHost final : public Host {
public:
    explicit ReplayHost(JournalReader& journal, Host* window = nullptr);
    ~ReplayHost() override;
    ReplayHost(const ReplayHost&) = delete;
    ReplayHost& operator=(const ReplayHost&) = delete;

    // The program has ended with this status and this screen: checks them
    // against the journal's last line. Returns false when the journal was cut
    // short just before it (no end line).
    bool finish(int exitStatus, std::uint64_t finalScreenHash);

    // The recorded clock at the last reading, for those who watch the replay
    // and must not ask the host themselves (that would take a line).
    std::int64_t lastMicros() const { return last_.time; }

    // Questions asked in a row without one of them taking a line, after
    // which the journal cannot be the game's: it asks for something else.
    static constexpr int strayLimit = 1000000;
    // The longest a replay in the window waits for one step of the recorded
    // clock: a longer one (a computer that slept) is cut to this.
    static constexpr std::int64_t longestWindowStepMicros = 3000000;

    std::int64_t nowMicros() override;
    std::int64_t timeOfDayAtStartMicros() override { return journal_.header().timeOfDayAtStartMicros; }
    void present(const Screen& screen, Colors colors) override;
    std::int64_t passBatchMicros() override;
    void waitUntil(std::int64_t deadlineMicros, InputSink& input) override;
    void pumpInput(InputSink& input) override;
    int readJoystickX() override;
    bool joystickButtonDown() override;
    void startTone(int divider, std::int64_t startMicros, std::int64_t durationMicros) override;
    void stopTone() override;
    void showFinalReport(const Screen& screen, Colors colors) override;
    // On the window, where the replay ends.
    void showLastFrame() override;
    Trace* trace() override { return trace_.get(); }

private:
    class Viewer;
    // The line for this call, or nullptr when the call gets the last answer again.
    const JournalLine* take(Question question);
    void deliver(const JournalLine& line, InputSink& input);
    // With a window: waits there until the recorded time comes, and follows the viewer's keys.
    void keepPace();
    void pauseForViewer();
    // A call on the window; its close stops the replay.
    template <typename Call>
    void onWindow(Call call);

    JournalReader& journal_;
    Host* window_;
    std::unique_ptr<Viewer> viewer_;
    std::unique_ptr<Trace> trace_;
    LastAnswers last_;
    std::optional<FrameCheck> check_;  // the journal's, once known
    int stray_ = 0;       // questions in a row that took no line
    int depth_ = 0;       // handing over input: the sink's questions take no line
    std::int64_t windowOrigin_ = 0;  // the window's time at recorded time 0
};

}  // namespace machine::journal
