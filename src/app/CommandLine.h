#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/window/WindowOptions.h"

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    std::optional<std::string> dataFolder;
    bool fullscreen = false;
    int scale = machine::window::WindowOptions{}.scale;
    bool mute = false;
    int volume = machine::window::WindowOptions{}.volume;
    bool headless = false;
    std::optional<std::uint16_t> seed;
    std::optional<std::string> scriptFile;  // "-" for standard input
    std::optional<std::string> recordFile;  // the journal a windowed session writes
    std::optional<std::string> replayFile;  // the journal to play back
    bool window = false;                    // with replayFile: show it in the window
    bool report = false;                    // --report, with files or of the kept sessions
    std::vector<std::string> reportFiles;   // journals and practice logs to report on; none: the kept sessions
    bool csv = false;                       // the report as CSV
    std::optional<std::string> reportPng;   // the report's chart as a picture
    std::optional<std::string> reportSvg;   // the report's chart as a drawing
    bool keepPractice = false;              // keep the session for its player
    std::optional<std::string> player;      // whose sessions are kept or reported
    std::optional<std::string> since;       // YYYY-MM-DD: the report's window from that day
    std::optional<std::string> until;       // YYYY-MM-DD: and to that day
    bool onlyWindow = false;                // judge the sums on the window's sessions alone
    int chartScale = 2;                     // the chart's pixels per pixel of its own
    std::optional<std::string> reportHtml;  // the report as a page
    std::optional<std::string> csvDir;      // the report's tables as CSV files
    std::optional<std::int64_t> fluentWithinMs;  // the time limit of a fluent answer
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult parseCommandLine(const std::vector<std::string_view>& arguments);

std::string usageText();

}  // namespace app
