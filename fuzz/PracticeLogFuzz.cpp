// Any bytes as a practice log: the reader ends in sessions or in a line that
// says where and why, never in a crash; every event it reads writes out as a
// line that reads back as the same event.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "practice/log/PracticeLogFormat.h"
#include "practice/log/PracticeLogReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace pl = app::practicelog;
    const std::string text(reinterpret_cast<const char*>(data), size);
    int lines = !text.empty() && text.back() != '\n';
    for (char c : text)
        lines += c == '\n';
    const app::PracticeLogRead read = app::readPracticeLog(text);
    if (read.error && (read.error->line < 1 || read.error->line > lines || read.error->why.empty()))
        std::abort();
    for (const app::PracticeSession& session : read.sessions)
        for (const app::PracticeEvent& event : session.events) {
            const std::string line = pl::eventText(event);
            std::vector<std::string_view> words;
            for (std::size_t at = 0; at <= line.size();) {
                const std::size_t space = std::min(line.find(' ', at), line.size());
                words.push_back(std::string_view(line).substr(at, space - at));
                at = space + 1;
            }
            const pl::EventFormat* format = pl::eventFormatOf(words[0]);
            app::PracticeEvent back;
            back.ms = event.ms;
            if (!format || pl::readEventWords(*format, std::span(words).subspan(1), back) || !(back == event))
                std::abort();
        }
    return 0;
}
