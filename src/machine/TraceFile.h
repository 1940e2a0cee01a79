#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "machine/Trace.h"

namespace machine {

// A trace written as text, one event a line, times in the host's
// microseconds:
//   clock MONOTONIC HOST       the host's time HOST was MONOTONIC on the
//                              system's monotonic clock (first line)
//   pass T                     a play-loop pass ended
//   pause START END COUNT
//   delay START END            the score screen's delay
//   tone START LENGTH DIVIDER
//   picture T HASH NAME
//   key T HEX                  the key text's bytes in hexadecimal
//   present START END HASH BANDS
// Lines are buffered and written when the file is closed (or the buffer fills),
// so that tracing changes little of what it measures. A trace that could not
// be written to its end (a full disk) says so on standard error when closed.
class TraceFile final : public Trace {
public:
    // nullptr when the file cannot be opened.
    static std::unique_ptr<TraceFile> open(const std::filesystem::path& path, std::int64_t hostMicros);
    ~TraceFile() override;
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    void passEnd(std::int64_t micros) override;
    void pause(int count, std::int64_t startMicros, std::int64_t endMicros) override;
    void scoreDelay(std::int64_t startMicros, std::int64_t endMicros) override;
    void tone(int divider, std::int64_t startMicros, std::int64_t durationMicros) override;
    void picture(std::string_view name, std::uint64_t screenHash, std::int64_t micros) override;
    void key(std::string_view keyText, std::int64_t micros) override;
    void present(std::uint64_t screenHash, std::uint32_t changedBands, std::int64_t startMicros,
                 std::int64_t endMicros) override;

private:
    TraceFile(std::FILE* file, std::filesystem::path path);

    std::FILE* file_;
    std::filesystem::path path_;
};

}  // namespace machine
