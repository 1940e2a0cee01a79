#pragma once

#include <cstdint>
#include <string_view>

#include "machine/Host.h"
#include "machine/Screen.h"
#include "machine/ScreenHash.h"

namespace machine {

// Timestamps of what the game waits for, plays and shows, for the
// benchmarks that measure pacing and latency from inside the game. A host
// that was asked to trace hands one to the Machine (Host::trace); without it
// the Machine only tests a null pointer at each wait. Times are the host's
// microseconds.
class Trace {
public:
    virtual ~Trace() = default;

    // A play-loop pass has ended: endPass returns.
    virtual void passEnd(std::int64_t micros) = 0;
    virtual void pause(int count, std::int64_t startMicros, std::int64_t endMicros) = 0;
    virtual void scoreDelay(std::int64_t startMicros, std::int64_t endMicros) = 0;
    // A tone handed to the host, with the start and length it asked for.
    virtual void tone(int divider, std::int64_t startMicros, std::int64_t durationMicros) = 0;
    // A picture file has filled the screen, which now has this hash.
    virtual void picture(std::string_view name, std::uint64_t screenHash, std::int64_t micros) = 0;
    // A key text has reached the game's key buffer.
    virtual void key(std::string_view keyText, std::int64_t micros) = 0;
    // The host has put a frame on the display: from when it began to draw it
    // to when the display had it. changedBands has bit k set when text row
    // k + 1 (pixel rows 8k to 8k + 7) differs from the frame shown before.
    virtual void present(std::uint64_t screenHash, std::uint32_t changedBands, std::int64_t startMicros,
                         std::int64_t endMicros) = 0;
};

// Bit k set when the 8-pixel band of text row k + 1 differs between the screens.
std::uint32_t changedBands(const Screen& before, const Screen& after);

// Hands every key and Ctrl-Break on to the sink it stands before, and the
// keys also to the trace, stamped with the host's time.
class TracedInput final : public InputSink {
public:
    TracedInput(InputSink& inner, Trace& trace, Host& host) : inner_(inner), trace_(trace), host_(host) {}

    void keyTyped(std::string_view keyText) override
    {
        trace_.key(keyText, host_.nowMicros());
        inner_.keyTyped(keyText);
    }
    void ctrlBreak() override { inner_.ctrlBreak(); }

private:
    InputSink& inner_;
    Trace& trace_;
    Host& host_;
};

}  // namespace machine
