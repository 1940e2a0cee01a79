#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "machine/Machine.h"
#include "machine/OutputFile.h"
#include "machine/journal/JournalFormat.h"
#include "app/SessionOrigin.h"
#include "machine/journal/RecordingHost.h"

namespace app {

// The local date now, YYYY-MM-DD: a journal's and a practice log's.
std::string localDateToday();

// The header of a journal recorded now: this program's version, whose session
// it is, today's date, the hashes of the data files and the seed given on the
// command line.
machine::journal::JournalHeader recordingHeader(const std::filesystem::path& dataFolder, std::optional<int> seed,
                                                const std::string& player = {});

// How the journal's file is written: under its own name as the session goes,
// so that a killed program leaves what was recorded up to its last second;
// never over a file this run reads, nor over the practice session it keeps.
struct RecordingOutput {
    std::vector<std::filesystem::path> inputs;
    machine::OutputFile::Mode mode = machine::OutputFile::Mode::InPlace;
    // Where the journal stops, at the last batch of whole lines that fits;
    // the session goes on unrecorded, and that is no failure.
    std::optional<std::streamsize> limitBytes{};
    std::filesystem::path keptSession{};
};

// A journal file being written of everything a host tells the game.
class SessionRecording {
public:
    // nullptr, with the reason on err, when the file cannot be written.
    static std::unique_ptr<SessionRecording> open(const std::string& file, machine::Host& host,
                                                  const std::filesystem::path& dataFolder, std::optional<int> seed,
                                                  const std::string& player, std::ostream& err,
                                                  const RecordingOutput& output = {});
    SessionRecording(const SessionRecording&) = delete;
    SessionRecording& operator=(const SessionRecording&) = delete;

    // The session's id and start in UTC, as the journal holds them.
    const SessionOrigin& origin() const { return origin_; }
    // The host for the Machine: the real one, recorded.
    machine::Host& host() { return *recorder_; }
    // The program has ended: the journal's last line, and the file given its
    // name. Returns the program's exit status: exitStatus, or 1 when the
    // journal could not be written whole (said on err, at the first failure).
    int finish(int exitStatus, const machine::Machine& machine);
    // The journal stopped at its limit.
    bool cut() const { return limited_ && limited_->cut(); }

private:
    SessionRecording(std::string file, std::ostream& err) : name_(std::move(file)), err_(err) {}
    // The first write that failed: said at once, and in the window's title.
    void writingFailed(machine::Host& host);

    std::string name_;
    std::ostream& err_;
    SessionOrigin origin_;
    // Refuses a write that would take the file past its limit.
    class LimitedBuffer final : public std::streambuf {
    public:
        LimitedBuffer(std::streambuf& to, std::streamsize limit) : to_(to), left_(limit) {}
        bool cut() const { return cut_; }

    protected:
        std::streamsize xsputn(const char* text, std::streamsize size) override;
        int_type overflow(int_type c) override;
        int sync() override { return to_.pubsync(); }

    private:
        std::streambuf& to_;
        std::streamsize left_;
        bool cut_ = false;
    };

    std::unique_ptr<machine::OutputFile> file_;
    std::unique_ptr<LimitedBuffer> limited_;
    std::unique_ptr<std::ostream> limitedStream_;
    std::unique_ptr<machine::journal::RecordingHost> recorder_;
};

}  // namespace app
