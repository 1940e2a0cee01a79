#pragma once

#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "machine/Machine.h"
#include "machine/journal/JournalFormat.h"
#include "machine/journal/RecordingHost.h"

namespace app {

// The local date now, YYYY-MM-DD: a journal's and a practice log's.
std::string localDateToday();

// The header of a journal recorded now: this program's version, today's
// date, the hashes of the data files and the seed given on the command line.
machine::journal::JournalHeader recordingHeader(const std::filesystem::path& dataFolder, std::optional<int> seed);

// A journal file being written of everything a host tells the game.
class SessionRecording {
public:
    // nullptr, with the reason on err, when the file cannot be written.
    static std::unique_ptr<SessionRecording> open(const std::string& file, machine::Host& host,
                                                  const std::filesystem::path& dataFolder, std::optional<int> seed,
                                                  std::ostream& err);
    SessionRecording(const SessionRecording&) = delete;
    SessionRecording& operator=(const SessionRecording&) = delete;

    // The host for the Machine: the real one, recorded.
    machine::Host& host() { return *recorder_; }
    // The program has ended: the journal's last line, and a word on err when
    // the file could not be written whole.
    void finish(int exitStatus, const machine::Machine& machine);

private:
    SessionRecording(std::string file) : name_(std::move(file)) {}

    std::string name_;
    std::ofstream file_;
    std::unique_ptr<machine::journal::RecordingHost> recorder_;
    std::ostream* err_ = nullptr;
};

}  // namespace app
