/*
 * Turns termination signals into a flag that terminated() reports. With POSIX a thread collects
 * them through sigwait and calls wake_ itself, so wake_ must be fit to run on that thread; on
 * Windows a handler sets the flag and wake_ is not called.
 */
#include "machine/sdl/SignalWatch.h"

#include <csignal>

#if !defined(_WIN32)
#include <pthread.h>
#endif

namespace machine::sdl {

#if !defined(_WIN32)

namespace {
sigset_t watchedSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}
}  // namespace

SignalWatch::SignalWatch(std::function<void()> wake) : wake_(std::move(wake))
{
    const sigset_t set = watchedSignals();
    // Blocked before the thread starts, which inherits the mask: sigwait needs the signals
    // blocked.
    pthread_sigmask(SIG_BLOCK, &set, &previousMask_);
    thread_ = std::thread([this, set] {
        for (;;) {
            int signal = 0;
            if (sigwait(&set, &signal) != 0 || stopping_.load())
                return;
            terminate_.store(true);
            wake_();
        }
    });
}

SignalWatch::~SignalWatch()
{
    // Set before the SIGTERM that gets the thread out of sigwait, so that it returns instead of
    // reporting a termination.
    stopping_.store(true);
    pthread_kill(thread_.native_handle(), SIGTERM);
    thread_.join();
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

#else

// Without POSIX signal masks: plain handlers that only set the flags; the
// game thread sees them when it next wakes.
namespace {
std::atomic<bool>* terminateFlag = nullptr;
extern "C" void onSignal(int)
{
    terminateFlag->store(true);
}
}  // namespace

SignalWatch::SignalWatch(std::function<void()> wake) : wake_(std::move(wake))
{
    // The handler follows this pointer, so it is set before the handlers are installed.
    terminateFlag = &terminate_;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
}

SignalWatch::~SignalWatch()
{
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

#endif

}  // namespace machine::sdl
