#include "app/Recording.h"

#include <cstdio>
#include <ctime>
#include <ostream>

#include "flow/DataFiles.h"
#include "machine/Trace.h"
#include "machine/UserMessage.h"
#include "machine/journal/DataFileHashes.h"
#include "machine/window/LocalTime.h"

namespace app {

namespace {

std::string localDateToday()
{
    const std::tm local = machine::window::localTime(std::time(nullptr));
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

}  // namespace

machine::journal::JournalHeader recordingHeader(const std::filesystem::path& dataFolder, std::optional<int> seed)
{
    machine::journal::JournalHeader header;
    header.program = VQ_VERSION;
    header.date = localDateToday();
    header.dataFiles = machine::journal::hashDataFiles(dataFolder, flow::dataFileNames);
    header.seed = seed;
    return header;
}

}  // namespace app

namespace app {

std::streamsize SessionRecording::LimitedFile::xsputn(const char* text, std::streamsize size)
{
    if (cut_ || size > left_) {
        cut_ = true;
        return 0;
    }
    left_ -= size;
    counted_ = true;
    const std::streamsize written = std::filebuf::xsputn(text, size);
    counted_ = false;
    return written;
}

SessionRecording::LimitedFile::int_type SessionRecording::LimitedFile::overflow(int_type c)
{
    if (counted_ || traits_type::eq_int_type(c, traits_type::eof()))
        return std::filebuf::overflow(c);
    char one = traits_type::to_char_type(c);
    return xsputn(&one, 1) == 1 ? c : traits_type::eof();
}

std::unique_ptr<SessionRecording> SessionRecording::open(const std::string& file, machine::Host& host,
                                                         const std::filesystem::path& dataFolder,
                                                         std::optional<int> seed, std::ostream& err,
                                                         std::optional<std::streamsize> limitBytes)
{
    std::unique_ptr<SessionRecording> recording(new SessionRecording(file));
    if (limitBytes)
        recording->fileBuffer_.limit(*limitBytes);
    if (!recording->fileBuffer_.open(file, std::ios::out | std::ios::binary | std::ios::trunc)) {
        err << machine::messageLine(machine::shownPath(file) + ": cannot write the journal");
        return nullptr;
    }
    recording->err_ = &err;
    recording->recorder_ = std::make_unique<machine::journal::RecordingHost>(host, recording->file_,
                                                                             recordingHeader(dataFolder, seed));
    return recording;
}

void SessionRecording::finish(int exitStatus, const machine::Machine& machine)
{
    recorder_->finish(exitStatus, machine::screenHash(machine.screen(), machine.colors()));
    if (recorder_->failed())
        *err_ << machine::messageLine(machine::shownPath(name_) + ": the journal could not be written whole");
}

}  // namespace app
