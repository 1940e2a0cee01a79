#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "flow/RunRecords.h"
#include "machine/ClockWatch.h"
#include "machine/FileBytes.h"
#include "machine/Machine.h"
#include "machine/journal/JournalReader.h"
#include "machine/journal/ReplayHost.h"
#include "play/Play.h"

namespace app {

// A journal's file opened to be read as a stream ("-": the standard input);
// nullptr, with the reason on err, when it cannot be opened.
std::unique_ptr<machine::FileByteSource> openJournalFile(const std::string& file, std::ostream& err);

// Where in a journal: its path (<stdin> for "-"), and the line unless it is 0.
std::string journalPlace(const std::string& file, int line);

// "velloquintarix: FILE:LINE: why" and the note, one line on err.
void reportMisfit(std::ostream& err, const std::string& file, const machine::journal::JournalMisfit& misfit,
                  std::string_view note = {});

// One run of the program on a journal's answers.
class JournalReplay {
public:
    enum class End {
        Finished,       // the program ended as recorded
        CutShort,       // the journal stopped before the program did
        ViewerStopped,  // the one watching in the window stopped it
    };

    // Whether a journal of another version of the program is replayed: for
    // an exact replay it is not (another version may draw or time otherwise),
    // for the practice report it is, as the game's rules are the same.
    enum class OtherVersion { Refused, Tried };

    // Throws machine::journal::JournalMisfit when the journal belongs to
    // another version of the program (unless tried) or to other data files;
    // the advice follows the reason when the data files are not the
    // journal's (the folders searched, as for a missing file).
    JournalReplay(machine::journal::JournalReader& journal, const std::filesystem::path& dataFolder,
                  machine::Host* window = nullptr, OtherVersion otherVersion = OtherVersion::Refused,
                  std::string_view dataAdvice = {});

    // Runs the program to its end or the journal's. Throws JournalMisfit
    // where the game goes another way than the journal.
    End run(play::PassObserver* observer = nullptr);

    // The journal's line where the replay stopped.
    int stopLine() const { return stopLine_; }
    const flow::RunRecords& records() const { return *records_; }
    // What the program showed last (a blank screen if it ended before its
    // Machine was made).
    const machine::Screen& screen() const;
    machine::Colors colors() const;
    const machine::journal::ReplayHost& host() const { return host_; }
    // The clock readings the game got, as the live session's watch kept them.
    const machine::ClockWatch& gameClock() const { return gameHost_; }

private:
    machine::journal::JournalReader& journal_;
    machine::journal::ReplayHost host_;
    machine::ClockWatch gameHost_;
    // Made by run(): making it reads the clock, which is already a line of the
    // journal, so a journal that ends or closes there is handled as any other.
    std::optional<machine::Machine> machine_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<flow::RunRecords> records_;
    int stopLine_ = 0;
};

// The state dump of the records and the screen, as a replay ends.
std::string replayDump(const JournalReplay& replay);

}  // namespace app
