/*
 * Turns each trace event into one line of text in a stdio stream that the object owns until it is
 * destroyed. open writes the clock line before an event can arrive, and the event methods then
 * print into the stream's buffer. They don't check their writes, because the stream keeps its
 * error flag until the destructor looks at it.
 */
#include "machine/TraceFile.h"

#include <chrono>
#include <cinttypes>

#include "machine/UserMessage.h"

namespace machine {

namespace {

constexpr std::size_t bufferBytes = 1 << 20;

}  // namespace

std::unique_ptr<TraceFile> TraceFile::open(const std::filesystem::path& path, std::int64_t hostMicros)
{
    std::FILE* file = std::fopen(path.string().c_str(), "w");
    if (!file)
        return nullptr;
    // Has to come before the first output on the stream; given a null buffer, stdio allocates its
    // own.
    std::setvbuf(file, nullptr, _IOFBF, bufferBytes);
    // steady_clock is the system's monotonic clock, which the benchmark
    // scripts read too.
    const auto monotonic =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
    // Pairs the two clocks so that a reader can convert: after "clock 5000 200", an event at host
    // time 350 happened at 5150 monotonic.
    std::fprintf(file, "clock %" PRId64 " %" PRId64 "\n", static_cast<std::int64_t>(monotonic.count()), hostMicros);
    return std::unique_ptr<TraceFile>(new TraceFile(file, path));
}

TraceFile::TraceFile(std::FILE* file, std::filesystem::path path) : file_(file), path_(std::move(path)) {}

TraceFile::~TraceFile()
{
    // Read before fclose, which ends the stream's life; fclose writes out what is still buffered,
    // so it can fail by itself.
    const bool failed = std::ferror(file_) != 0;
    if (std::fclose(file_) != 0 || failed)
        tellUser("the trace " + shownPath(path_) + " could not be written to its end");
}

void TraceFile::passEnd(std::int64_t micros) { std::fprintf(file_, "pass %" PRId64 "\n", micros); }

void TraceFile::pause(int count, std::int64_t startMicros, std::int64_t endMicros)
{
    std::fprintf(file_, "pause %" PRId64 " %" PRId64 " %d\n", startMicros, endMicros, count);
}

void TraceFile::scoreDelay(std::int64_t startMicros, std::int64_t endMicros)
{
    std::fprintf(file_, "delay %" PRId64 " %" PRId64 "\n", startMicros, endMicros);
}

void TraceFile::tone(int divider, std::int64_t startMicros, std::int64_t durationMicros)
{
    std::fprintf(file_, "tone %" PRId64 " %" PRId64 " %d\n", startMicros, durationMicros, divider);
}

void TraceFile::picture(std::string_view name, std::uint64_t screenHash, std::int64_t micros)
{
    // A string_view need not end in a null character, so the precision passes its length.
    std::fprintf(file_, "picture %" PRId64 " %016" PRIx64 " %.*s\n", micros, screenHash,
                 static_cast<int>(name.size()), name.data());
}

void TraceFile::key(std::string_view keyText, std::int64_t micros)
{
    std::fprintf(file_, "key %" PRId64 " ", micros);
    // Without the cast a byte from 0x80 up could be a negative char and print as ffffffe9 instead
    // of e9.
    for (char c : keyText)
        std::fprintf(file_, "%02x", static_cast<unsigned char>(c));
    std::fputc('\n', file_);
}

void TraceFile::present(std::uint64_t screenHash, std::uint32_t changedBands, std::int64_t startMicros,
                        std::int64_t endMicros)
{
    std::fprintf(file_, "present %" PRId64 " %" PRId64 " %016" PRIx64 " %08" PRIx32 "\n", startMicros, endMicros,
                 screenHash, changedBands);
}

}  // namespace machine
