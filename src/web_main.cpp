// The game's entry point on a web page: the page's address gives the options,
// then the loop of screens (flow/) runs on the browser host, which returns to
// the browser at every wait.
#include <emscripten.h>

#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/LivePractice.h"
#include "app/PageQuery.h"
#include "app/Recording.h"
#include "app/RunGame.h"
#include "machine/LocalTime.h"
#include "machine/web/WebHost.h"
#include "machine/web/WebPage.h"
#include "machine/window/WindowOptions.h"
#include "practice/log/SessionTexts.h"

namespace {

// Where the page's data files are preloaded.
constexpr const char* dataFolder = "/data";
// The journal of the session in the page's memory, which "Save recording"
// downloads for --replay. It keeps the session's first hour or so of play
// (many hours of a tab left on the title): a tab left open for days would
// otherwise fill the browser's memory. The practice is kept in full apart.
constexpr const char* journalFile = "/session.vqj";
constexpr std::streamsize journalLimitBytes = 8 << 20;

machine::web::WebHost* runningHost = nullptr;
app::SessionRecording* runningRecording = nullptr;

EM_JS(char*, pageSearch, (), { return allocateUTF8(location.search); });

// The sound as the address asked for it, then as the page's control sets it.
machine::window::WindowOptions sound;

void applyVolume() { vq_set_gain(machine::window::toneAmplitude(sound)); }

}  // namespace

// The page's volume control.
extern "C" EMSCRIPTEN_KEEPALIVE void vq_set_volume(int volume, int mute)
{
    sound.volume = volume;
    sound.mute = mute != 0;
    applyVolume();
}

// The page shows its Practice view over the game (1) or takes it away (0).
extern "C" EMSCRIPTEN_KEEPALIVE void vq_hold_for_page(int held)
{
    if (runningHost)
        runningHost->holdForPage(held != 0);
}

// Whether "Save recording" gets less than the whole session.
extern "C" EMSCRIPTEN_KEEPALIVE int vq_recording_cut() { return runningRecording && runningRecording->cut() ? 1 : 0; }

// The page keeps the session being played as the game reads it: a log's
// sessions, each its own text with its player and key, and where the log
// stops reading (JSON). The Practice view's reading, of a class's files, is
// the practice module's (web_practice_main.cpp), built for speed.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vq_practice_read(const char* log)
{
    static std::string json;
    json = app::sessionTextsJson(app::sessionTextsOf(log));
    return json.c_str();
}

// The name of the file the page exports a player's sessions (or all) into.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vq_practice_export_name(const char* who)
{
    static std::string name;
    char date[16];
    const std::tm local = machine::localTime(std::time(nullptr));
    std::strftime(date, sizeof date, "%Y%m%d", &local);
    name = app::exportFileName(who, date);
    return name.c_str();
}

int main()
{
    char* search = pageSearch();
    const app::PageQuery query = app::parsePageQuery(search);
    std::free(search);
    std::vector<std::string_view> arguments(query.arguments.begin(), query.arguments.end());
    const app::ParseResult parsed = app::parseCommandLine(arguments);
    if (!parsed.error.empty()) {
        const std::string message =
            "The page's address asks for what the game cannot do: " + app::pageQueryError(parsed.error);
        vq_ended(2, message.c_str());
        return 2;
    }
    const app::Options& options = parsed.options;

    machine::web::WebOptions webOptions;
    webOptions.testProbe = query.test;
    webOptions.trace = query.trace;
    sound.volume = options.volume;
    sound.mute = options.mute;
    vq_page_options(options.volume, options.mute ? 1 : 0, query.test ? 1 : 0);
    applyVolume();

    int status = 0;
    {
        machine::web::WebHost host(webOptions);
        runningHost = &host;
        // The practice log goes to the page, which keeps it for the player it names (practice.js).
        app::PracticeKeeping practice;
        char* player = vq_practice_player();
        practice.player = player;
        std::free(player);
        // Without it the game runs all the same, and the page has no recording to save.
        std::ostringstream noReason;
        // The page reads the journal as it grows; it names the same player.
        auto recording =
            app::SessionRecording::open(journalFile, host, dataFolder, options.seed, practice.player, noReason,
                                        {{}, machine::OutputFile::Mode::InPlace, journalLimitBytes});
        runningRecording = recording.get();
        practice.sink = [](std::string_view chunk) { vq_practice_write(std::string(chunk).c_str()); };
        status = app::runGame(host, dataFolder, options.seed, {}, recording.get(), &practice);
        runningRecording = nullptr;
        runningHost = nullptr;
    }
    vq_ended(status, "");
    return status;
}
