/*
 * Carries frames out to the window and events in to the game. A presented frame goes to the pacer,
 * which draws through this class when the frame is due. Events gather in one queue; handling them
 * reports whether a wait should end. Both pumpInput and waitUntil show due frames, then collect,
 * then handle.
 */
#include "machine/window/WindowHost.h"

#include <algorithm>

#include "machine/ProgramEnd.h"
#include "machine/Trace.h"

namespace machine::window {

WindowHost::WindowHost(std::int64_t frameMicros) : frames_(frameMicros) {}

WindowHost::~WindowHost() = default;

void WindowHost::draw(const Screen& screen, Colors colors, std::optional<PixelRect> changed)
{
    const std::int64_t start = nowMicros();
    drawFrame(screen, colors, changed);
    // Before the first frame there is no picture to compare with, so every band bit is set.
    if (Trace* traced = trace())
        traced->present(screenHash(screen, colors), frames_.hasShown() ? changedBands(frames_.shown(), screen) : ~0u,
                        start, nowMicros());
}

void WindowHost::present(const Screen& screen, Colors colors) { frames_.present(screen, colors, nowMicros(), *this); }

bool WindowHost::handleKeyDown(const WindowEvent& event, InputSink& input)
{
    switch (keys_.keyDown(event.press, event.systemRepeat, input, event.atMicros)) {
    case KeyMeaning::Deliver: keyDelivered(); return true;
    // Without text in the event this is false; the character then comes as a later Text event,
    // through the same textInput.
    case KeyMeaning::AwaitText: return event.text && keys_.textInput(*event.text, input);
    case KeyMeaning::CtrlBreak: input.ctrlBreak(); return true;
    case KeyMeaning::Screenshot: saveScreenshot(frames_.shown(), frames_.shownColors()); return false;
    // Keys typed after the Pause key stay queued for the pause to see.
    case KeyMeaning::Pause: return pauseUntilKey(input, PauseCause::PauseKey);
    case KeyMeaning::ToggleFullscreen:
        if (toggleFullscreen())
            frames_.redrawAll();
        return false;
    default: return false;
    }
}

bool WindowHost::handleEvents(InputSink& input)
{
    bool wake = false;
    while (!events_.empty()) {
        // Taken off the queue before handling, because a pause started below pops from and appends
        // to the same queue.
        const WindowEvent event = std::move(events_.front());
        events_.pop_front();
        switch (event.kind) {
        case WindowEvent::Kind::Close: throw ProgramEnd{0};
        // The handler stands left of ||: the other way round, a wake already true would skip it
        // and lose the key.
        case WindowEvent::Kind::KeyDown: wake = handleKeyDown(event, input) || wake; break;
        case WindowEvent::Kind::KeyUp: keys_.keyUp(event.press.key); break;
        case WindowEvent::Kind::Text: wake = (event.text && keys_.textInput(*event.text, input)) || wake; break;
        case WindowEvent::Kind::Redraw: frames_.redrawAll(); break;
        case WindowEvent::Kind::FocusLost: keys_.focusLost(); break;
        case WindowEvent::Kind::Wake: wake = true; break;
        case WindowEvent::Kind::Hidden: wake = pauseUntilKey(input, PauseCause::PageHidden) || wake; break;
        case WindowEvent::Kind::Click: break;
        }
    }
    return keys_.deliverRepeats(input, nowMicros()) || wake;
}

void WindowHost::pumpInput(InputSink& input)
{
    frames_.showDue(nowMicros(), *this);
    collect(events_, false);
    // The result is dropped, as there is no wait here to end.
    handleEvents(input);
}

void WindowHost::waitUntil(std::int64_t deadlineMicros, InputSink& input)
{
    bool mayHaveInput = false;
    for (;;) {
        std::int64_t now = nowMicros();
        // Drawing talks to the window system, so it comes before the look
        // that makes sure nothing it brought is left unread when we sleep.
        frames_.showDue(now, *this);
        collect(events_, mayHaveInput);
        if (handleEvents(input))
            return;
        // Read again, since drawing and handling took time; input is thus looked at once even when
        // the deadline has passed.
        now = nowMicros();
        if (now >= deadlineMicros)
            return;
        // With now 1000, deadline 50000, next frame 17000 and a repeat at 9000, the sleep is 8000.
        std::int64_t wake = std::min({deadlineMicros, frames_.nextShowMicros(), wakeMicros(now, deadlineMicros)});
        if (auto repeat = keys_.nextRepeatMicros())
            wake = std::min(wake, *repeat);
        mayHaveInput = sleepFor(wake - now);
    }
}

}  // namespace machine::window
