#pragma once

#include <atomic>
#include <functional>
#include <thread>

#if !defined(_WIN32)
#include <signal.h>
#endif

namespace machine::sdl {

// SIGINT (Ctrl-C in the terminal), SIGTERM and SIGHUP (the terminal closed)
// end the program, from every screen and every wait, as the window's close
// button does: a recording and a kept session get their last lines. The
// signals are taken by a thread of their own, which wakes the game thread
// from any wait; nothing runs inside a signal handler. Create it before any
// other thread starts, so that all of them leave the signals to it.
class SignalWatch {
public:
    explicit SignalWatch(std::function<void()> wake);
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    bool terminated() const { return terminate_.load(); }

private:
    std::function<void()> wake_;
    std::atomic<bool> terminate_{false};
    std::atomic<bool> stopping_{false};
#if !defined(_WIN32)
    sigset_t previousMask_{};
    std::thread thread_;
#endif
};

}  // namespace machine::sdl
