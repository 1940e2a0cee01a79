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

std::string localDateToday()
{
    const std::tm local = machine::window::localTime(std::time(nullptr));
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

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

std::unique_ptr<SessionRecording> SessionRecording::open(const std::string& file, machine::Host& host,
                                                         const std::filesystem::path& dataFolder,
                                                         std::optional<int> seed, std::ostream& err)
{
    std::unique_ptr<SessionRecording> recording(new SessionRecording(file));
    recording->file_.open(file, std::ios::binary | std::ios::trunc);
    if (!recording->file_) {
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
