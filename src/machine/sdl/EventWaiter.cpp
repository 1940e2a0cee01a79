/*
 * Blocks a thread in ppoll on two descriptors: the X11 connection and the read end of a pipe that
 * wake() writes to. The constructor makes the pipe, and watchWindow() then turns this path on by
 * setting displayFd_. Until that happens, or without a pipe, sleep() uses SDL's timed wait, which
 * the pipe does not interrupt.
 */
#include "machine/sdl/EventWaiter.h"

#include <SDL_syswm.h>

#include <algorithm>

#if !defined(_WIN32)
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

namespace machine::sdl {

EventWaiter::EventWaiter()
{
#if !defined(_WIN32)
    int fds[2];
    if (pipe(fds) == 0) {
        for (int fd : fds) {
            // Non-blocking at both ends: the drain loop in sleep() stops once the pipe is empty,
            // and wake() cannot hang on a full one.
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
        wakeRead_ = fds[0];
        wakeWrite_ = fds[1];
    }
#endif
}

EventWaiter::~EventWaiter()
{
#if !defined(_WIN32)
    if (wakeRead_ >= 0)
        close(wakeRead_);
    if (wakeWrite_ >= 0)
        close(wakeWrite_);
#endif
}

void EventWaiter::watchWindow(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(_WIN32)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (wakeRead_ >= 0 && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        displayFd_ = ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
}

bool EventWaiter::sleep(std::int64_t micros)
{
    micros = std::max<std::int64_t>(micros, 0);
#if !defined(_WIN32)
    if (displayFd_ >= 0) {
        pollfd fds[2] = {{displayFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        // For example, 1500000 microseconds become 1 s and 500000000 ns.
        const timespec timeout{static_cast<time_t>(micros / 1000000), static_cast<long>(micros % 1000000 * 1000)};
        const int ready = ppoll(fds, 2, &timeout, nullptr);
        if (ready > 0 && (fds[1].revents & POLLIN)) {
            char drain[64];
            while (read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
        // Only a timeout gives false; a ppoll cut short by a signal returns -1 and counts as
        // possible input.
        return ready != 0;
    }
#endif
    // Whole milliseconds, rounded up so that the sleep never ends early.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::clamp<std::int64_t>((micros + 999) / 1000, 1, 1000000)));
    return true;
}

void EventWaiter::wake()
{
#if !defined(_WIN32)
    if (wakeWrite_ >= 0) {
        const char byte = 1;
        [[maybe_unused]] auto written = write(wakeWrite_, &byte, 1);
    }
#endif
}

}  // namespace machine::sdl
