#pragma once

#include <SDL.h>

#include <cstdint>

namespace machine::sdl {

// Sleeps until the window system has something for us, another thread calls
// wake(), or the time is up. On X11 it sleeps on the display connection
// itself: a bare poll costs a fraction of SDL's own wait, which matters for
// a game that wakes sixty times a second. Elsewhere it uses SDL's wait.
// SDL's queue must be empty and its events pumped before sleep() is called.
class EventWaiter {
public:
    EventWaiter();
    ~EventWaiter();
    EventWaiter(const EventWaiter&) = delete;
    EventWaiter& operator=(const EventWaiter&) = delete;

    void watchWindow(SDL_Window* window);
    // Returns false when it is known that nothing came: the time ran out
    // with the display connection silent, so there is nothing to pump.
    bool sleep(std::int64_t micros);
    // From any thread, also from a signal handler.
    void wake();

private:
    int displayFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
};

}  // namespace machine::sdl
