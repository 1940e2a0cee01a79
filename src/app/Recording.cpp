/*
 * Sets up a journal of what the host tells the game and closes it when the program ends. open()
 * builds a chain from the file outward: the output file, a limiting buffer if asked for, then the
 * recording host that writes the header and events into it. Failed writes come back through
 * writingFailed(), while a reached limit passes quietly. finish() must come last, because it
 * writes the closing line before it commits the file.
 */
#include "app/Recording.h"

#include <cstdio>
#include <ctime>
#include <ostream>

#include "flow/DataFiles.h"
#include "machine/LocalTime.h"
#include "machine/ProgramEnd.h"
#include "machine/Trace.h"
#include "machine/UserMessage.h"
#include "machine/journal/DataFileHashes.h"

namespace app {

namespace {

// The window's title while the game goes on unrecorded.
constexpr std::string_view recordingFailedTitleWords = "RECORDING FAILED";

}  // namespace

std::string localDateToday()
{
    // tm counts years from 1900 and months from 0, so 124, 2, 5 becomes 2024-03-05.
    const std::tm local = machine::localTime(std::time(nullptr));
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

machine::journal::JournalHeader recordingHeader(const std::filesystem::path& dataFolder, std::optional<int> seed,
                                                const std::string& player)
{
    machine::journal::JournalHeader header;
    header.program = VQ_VERSION;
    header.player = player;
    header.date = localDateToday();
    header.dataFiles = machine::journal::hashDataFiles(dataFolder, flow::dataFileNames);
    header.seed = seed;
    return header;
}

}  // namespace app

namespace app {

std::unique_ptr<SessionRecording> SessionRecording::open(const std::string& file, machine::Host& host,
                                                         const std::filesystem::path& dataFolder,
                                                         std::optional<int> seed, const std::string& player,
                                                         std::ostream& err,
                                                         const RecordingOutput& output)
{
    std::unique_ptr<SessionRecording> recording(new SessionRecording(file, err));
    std::string why;
    std::error_code error;
    // With the error code, equivalent() returns false instead of throwing when a path does not
    // exist, so a new journal goes on to be created.
    if (!output.keptSession.empty() && std::filesystem::equivalent(file, output.keptSession, error))
        why = "it is the practice session this game keeps";
    else
        recording->file_ = machine::OutputFile::create(file, output.inputs, why, output.mode);
    if (!recording->file_) {
        err << machine::messageLine(machine::shownPath(file) + ": cannot write the journal: " + why);
        return nullptr;
    }
    std::ostream* journal = &recording->file_->stream();
    if (output.limitBytes) {
        recording->limited_ = std::make_unique<LimitedBuffer>(*journal->rdbuf(), *output.limitBytes);
        recording->limitedStream_ = std::make_unique<std::ostream>(recording->limited_.get());
        journal = recording->limitedStream_.get();
    }
    // The callback holds a plain pointer: returning the unique_ptr moves ownership but not the
    // object, which owns the recorder. The host is held by reference and must outlive the
    // recording.
    SessionRecording* self = recording.get();
    machine::journal::JournalHeader header = recordingHeader(dataFolder, seed, player);
    // Needs the date already in the header; the header is moved away below, so origin_ keeps the
    // id and start for origin().
    recording->origin_ = newSessionOrigin(header.date, host.timeOfDayAtStartMicros());
    header.session = recording->origin_.id;
    header.utcStart = recording->origin_.utcStart;
    recording->recorder_ = std::make_unique<machine::journal::RecordingHost>(
        host, *journal, std::move(header),
        [self, &host] { self->writingFailed(host); });
    return recording;
}

std::streamsize SessionRecording::LimitedBuffer::xsputn(const char* text, std::streamsize size)
{
    // A write is taken whole or not at all, and the first refusal is final. With 100 left, 60
    // leaves 40; then 50 is refused, and so is a later 10 that would fit.
    if (cut_ || size > left_) {
        cut_ = true;
        return 0;
    }
    left_ -= size;
    return to_.sputn(text, size);
}

SessionRecording::LimitedBuffer::int_type SessionRecording::LimitedBuffer::overflow(int_type c)
{
    // This buffer has no put area, so single characters arrive here and are counted through
    // xsputn. An eof carries no character and succeeds without using up the limit.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char one = traits_type::to_char_type(c);
    return xsputn(&one, 1) == 1 ? c : traits_type::eof();
}

void SessionRecording::writingFailed(machine::Host& host)
{
    // Reaching the limit also shows up as a failed write, but it is no error and changes neither
    // the title nor err.
    if (cut())
        return;
    file_->noteFailure();
    err_ << machine::messageLine(machine::shownPath(name_) + ": cannot write the journal: " + file_->failure() +
                                 "; the game goes on unrecorded");
    err_.flush();
    host.setTitleWords(recordingFailedTitleWords);
}

int SessionRecording::finish(int exitStatus, const machine::Machine& machine)
{
    recorder_->finish(exitStatus, machine::screenHash(machine.screen(), machine.colors()));
    // A journal cut at its limit does not count as failed, so a commit that then fails is still
    // reported.
    const bool failedBefore = recorder_->failed() && !cut();
    std::string why;
    if (file_->commit(why))
        return exitStatus;
    // A failure said while playing is not said twice.
    if (!failedBefore)
        err_ << machine::messageLine(machine::shownPath(name_) + ": cannot write the journal: " + why);
    // An exit status that already tells of an error is kept; only 0 is replaced.
    return exitStatus == 0 ? machine::exitAfterError : exitStatus;
}

}  // namespace app
