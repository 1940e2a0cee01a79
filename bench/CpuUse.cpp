// How much of one core the game takes while nobody plays, in a real window:
//   vq_cpu_use title [seconds]   the title screen, waiting for a key
//   vq_cpu_use game [seconds]    a game started with a key and left alone
// Run it in the data folder (under Xvfb: xvfb-run -a vq_cpu_use title).
#include <SDL.h>
#include <sys/resource.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "flow/Program.h"
#include "machine/Machine.h"
#include "machine/sdl/SdlHost.h"

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void pushSpace()
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_SPACE;
    e.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&e);
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, " ");
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

}  // namespace

int main(int argc, char** argv)
{
    constexpr const char* usage = "usage: vq_cpu_use title|game [seconds]\n";
    std::string mode = argc > 1 ? argv[1] : "title";
    if (mode == "--help" || mode == "-h") {
        std::fputs(usage, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    int seconds = 20;
    if (argc > 2) {
        const std::string_view text = argv[2];
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (ec != std::errc{} || end != text.data() + text.size() || seconds < 1)
            mode.clear();
    }
    if (mode != "title" && mode != "game") {
        std::fputs(usage, stderr);
        return 2;
    }
    machine::sdl::SdlHost host;
    machine::Machine machine{host};
    flow::RunRecords records;

    std::thread probe([&] {
        using namespace std::chrono_literals;
        std::this_thread::sleep_for(6s);  // start-up and the loading pictures
        if (mode == "game") {
            pushSpace();
            std::this_thread::sleep_for(2s);
        }
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = cpuSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const double cpu = cpuSeconds() - cpuStart;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        std::printf("%s: %.3f%% of one core over %.1f s\n", mode.c_str(), 100.0 * cpu / wall, wall);
        std::fflush(stdout);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    int status = 0;
    try {
        flow::runProgram(machine, records);
    } catch (const machine::ProgramEnd& end) {
        status = end.exitStatus;
    }
    probe.join();
    return status;
}
