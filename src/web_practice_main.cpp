// The page's practice module, a WebAssembly module of its own beside the
// game's: what only the Practice view needs (reading a class's files for
// an import, keeping each session once, the report), which the page loads
// when the view opens, so that a game downloads none of it. Built for speed
// rather than size: a class's year is tens of megabytes of logs.
#include <emscripten.h>

#include <string>

#include "practice/log/PracticeLogReader.h"
#include "practice/log/SessionTexts.h"
#include "practice/report/PracticeHtml.h"

// The game's report of the practice logs given (the sessions the page
// keeps, one after another), as one page of HTML.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vq_practice_report(const char* logs)
{
    static std::string page;
    page = app::practiceReportHtml(app::readPracticeLog(logs), {});
    return page.c_str();
}

// A log's sessions, each its own text with its player and key, and where
// the log stops reading (JSON), as the game's module gives them.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vq_practice_read(const char* log)
{
    static std::string json;
    json = app::sessionTextsJson(app::sessionTextsOf(log));
    return json.c_str();
}

// Of the sessions given one after another, the places of those to keep,
// each session once (JSON).
extern "C" EMSCRIPTEN_KEEPALIVE const char* vq_practice_kept_once(const char* logs)
{
    static std::string json;
    json = app::placesJson(app::sessionsKeptOnce(logs));
    return json.c_str();
}
