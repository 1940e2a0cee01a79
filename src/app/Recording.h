#pragma once

#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <limits>
#include <ostream>
#include <memory>
#include <optional>
#include <string>

#include "machine/Machine.h"
#include "machine/journal/JournalFormat.h"
#include "machine/journal/RecordingHost.h"

namespace app {

// The header of a journal recorded now: this program's version, today's
// date, the hashes of the data files and the seed given on the command line.
machine::journal::JournalHeader recordingHeader(const std::filesystem::path& dataFolder, std::optional<int> seed);

// A journal file being written of everything a host tells the game.
class SessionRecording {
public:
    // nullptr, with the reason on err, when the file cannot be written.
    // With a limit, the journal stops at the last batch of lines that fits
    // (the session goes on unrecorded; cut() says so).
    static std::unique_ptr<SessionRecording> open(const std::string& file, machine::Host& host,
                                                  const std::filesystem::path& dataFolder, std::optional<int> seed,
                                                  std::ostream& err,
                                                  std::optional<std::streamsize> limitBytes = std::nullopt);
    SessionRecording(const SessionRecording&) = delete;
    SessionRecording& operator=(const SessionRecording&) = delete;

    // The host for the Machine: the real one, recorded.
    machine::Host& host() { return *recorder_; }
    // The program has ended: the journal's last line, and a word on err when
    // the file could not be written whole.
    void finish(int exitStatus, const machine::Machine& machine);
    // The journal reached its limit.
    bool cut() const { return fileBuffer_.cut(); }

private:
    SessionRecording(std::string file) : name_(std::move(file)), file_(&fileBuffer_) {}

    // A file that refuses a write which would take it past its limit.
    class LimitedFile final : public std::filebuf {
    public:
        void limit(std::streamsize bytes) { left_ = bytes; }
        bool cut() const { return cut_; }

    protected:
        std::streamsize xsputn(const char* text, std::streamsize size) override;
        int_type overflow(int_type c) override;

    private:
        std::streamsize left_ = std::numeric_limits<std::streamsize>::max();
        bool cut_ = false;
        bool counted_ = false;  // inside xsputn, whose bytes are counted already
    };

    std::string name_;
    LimitedFile fileBuffer_;
    std::ostream file_;
    std::unique_ptr<machine::journal::RecordingHost> recorder_;
    std::ostream* err_ = nullptr;
};

}  // namespace app
