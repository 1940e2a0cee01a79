// The game's entry point on a web page: the page's address gives the options,
// then the loop of screens (flow/) runs on the browser host, which returns to
// the browser at every wait.
#include <emscripten.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/PageQuery.h"
#include "app/Recording.h"
#include "app/RunGame.h"
#include "machine/web/WebHost.h"
#include "machine/web/WebPage.h"
#include "machine/window/WindowOptions.h"

namespace {

// Where the page's data files are preloaded.
constexpr const char* dataFolder = "/data";
// The journal of the session in the page's memory, which "Save recording"
// downloads for --replay and --report.
constexpr const char* journalFile = "/session.vqj";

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

int main()
{
    char* search = pageSearch();
    const app::PageQuery query = app::parsePageQuery(search);
    std::free(search);
    std::vector<std::string_view> arguments(query.arguments.begin(), query.arguments.end());
    const app::ParseResult parsed = app::parseCommandLine(arguments);
    if (!parsed.error.empty()) {
        // Said in the address's words: volume, not --volume.
        std::string error = parsed.error;
        for (std::size_t dashes; (dashes = error.find("--")) != std::string::npos;)
            error.erase(dashes, 2);
        vq_ended(2, ("The page's address asks for what the game cannot do: " + error).c_str());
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
        // Without it the game runs all the same, and the page has no recording to save.
        std::ostringstream noReason;
        // The page reads the journal as it grows.
        auto recording = app::SessionRecording::open(journalFile, host, dataFolder, options.seed, noReason,
                                                     {{}, machine::OutputFile::Mode::InPlace});
        status = app::runGame(host, dataFolder, options.seed, {}, recording.get());
    }
    vq_ended(status, "");
    return status;
}
