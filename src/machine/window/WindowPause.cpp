// The Pause key, as it froze a PC: the game stops where it is, its clock
// included, until another key is pressed; and the final report, which stays
// until a key is.
#include <functional>
#include <utility>

#include "machine/ProgramEnd.h"
#include "machine/window/TextLines.h"
#include "machine/window/WindowHost.h"

namespace machine::window {

namespace {

// The clock stands still for as long as this lives, also when closing the
// window ends the program during the pause.
class Frozen {
public:
    explicit Frozen(std::function<void()> thaw) : thaw_(std::move(thaw)) {}
    ~Frozen() { thaw_(); }
    Frozen(const Frozen&) = delete;
    Frozen& operator=(const Frozen&) = delete;

private:
    std::function<void()> thaw_;
};

}  // namespace

bool WindowHost::tookWindowKey(KeyMeaning meaning)
{
    if (meaning == KeyMeaning::ToggleFullscreen) {
        if (toggleFullscreen())
            frames_.redrawNow(nowMicros(), *this);
        return true;
    }
    return meaning == KeyMeaning::Screenshot && saveScreenshot(frames_.shown(), frames_.shownColors());
}

bool WindowHost::endsPause(const WindowEvent& event, InputSink& input, bool& ctrlBreak)
{
    switch (event.kind) {
    case WindowEvent::Kind::Close: throw ProgramEnd{0};
    case WindowEvent::Kind::Redraw: frames_.redrawNow(nowMicros(), *this); return false;
    case WindowEvent::Kind::KeyUp: keys_.keyUp(event.press.key); return false;
    case WindowEvent::Kind::FocusLost: keys_.focusLost(); return false;
    case WindowEvent::Kind::KeyDown: break;
    default: return false;  // a page hidden again needs no second pause; text is of a key that did not end it
    }
    if (event.systemRepeat || isModifierKey(event.press.key))
        return false;
    const KeyMeaning meaning = translateKeyDown(event.press).meaning;
    if (tookWindowKey(meaning))  // the window's keys work and the pause goes on
        return false;
    keys_.swallowKey();
    if (meaning == KeyMeaning::CtrlBreak) {
        input.ctrlBreak();
        ctrlBreak = true;
    }
    return true;
}

bool WindowHost::pauseUntilKey(InputSink& input, PauseCause cause)
{
    const bool ctrlBreak = waitOutPause(input, cause);
    // What came after the key that ended the pause goes to the game now.
    collect(events_, false);
    return ctrlBreak;
}

bool WindowHost::waitOutPause(InputSink& input, PauseCause cause)
{
    freeze(cause);
    paused_ = true;
    const Frozen frozen([this] {
        paused_ = false;
        thaw();
    });
    // A key held when the pause began does not go on repeating after it.
    keys_.focusLost();
    // What the game drew before the key shows; nothing after it.
    frames_.showPending(nowMicros(), *this);
    bool ctrlBreak = false;
    for (;;) {
        if (events_.empty() && !awaitEvents(events_))
            return false;  // the event queue failed: better to go on than to hang
        while (!events_.empty()) {
            const WindowEvent event = std::move(events_.front());
            events_.pop_front();
            if (endsPause(event, input, ctrlBreak))
                return ctrlBreak;
        }
        // A tablet has no keys: a tap on the screen (or a click) goes on too,
        // and fires nothing.
        if (takePausePress())
            return false;
    }
}

bool WindowHost::dismissesReport(const WindowEvent& event)
{
    switch (event.kind) {
    case WindowEvent::Kind::Close:
    case WindowEvent::Kind::Click: return true;
    case WindowEvent::Kind::Redraw: frames_.redrawNow(nowMicros(), *this); return false;
    case WindowEvent::Kind::KeyDown: break;
    default: return false;
    }
    if (event.systemRepeat || tookWindowKey(translateKeyDown(event.press).meaning))
        return false;
    return !isModifierKey(event.press.key);
}

void WindowHost::showFinalReport(const Screen& screen, Colors colors)
{
    frames_.showNow(screen, colors, nowMicros(), *this);
    if (!reportWaitsForKey())
        return;
    if (!endExplanation_.empty())
        showEndExplanation(textInLines(endExplanation_, endExplanationColumns));
    // Keys typed before the report appeared do not dismiss it.
    dropTypedKeys();
    std::erase_if(events_, [](const WindowEvent& event) {
        return event.kind == WindowEvent::Kind::KeyDown || event.kind == WindowEvent::Kind::Text;
    });
    try {
        for (;;) {
            if (events_.empty() && !awaitEvents(events_))
                return;
            while (!events_.empty()) {
                const WindowEvent event = std::move(events_.front());
                events_.pop_front();
                if (dismissesReport(event))
                    return;
            }
        }
    } catch (const ProgramEnd&) {
        return;  // a signal to end: the report has been seen long enough
    }
}

}  // namespace machine::window
