#include "machine/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

#include "machine/LocalTime.h"
#include "machine/Palette.h"
#include "machine/ProgramEnd.h"
#include "machine/TraceFile.h"
#include "machine/web/BrowserKeys.h"
#include "machine/web/WebPage.h"
#include "machine/window/SharpScale.h"
#include "machine/window/StickMapping.h"

namespace machine::web {

namespace {

// While a gamepad is connected a wait wakes this often to read it: the
// browser tells nobody when one of its buttons goes down.
constexpr std::int64_t gamepadPollMicros = 16000;
// Where the benchmarks find the trace (?trace=1).
constexpr const char* traceFile = "/trace.txt";

// The host whose clock the test driver reads (?test=1).
WebHost* probedHost = nullptr;

WebHost* host(void* userData) { return static_cast<WebHost*>(userData); }

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* userData)
{
    // A key let go while the system key is held was still pressed without
    // it, so its release is the game's.
    const bool meta = event->metaKey != 0 && type == EMSCRIPTEN_EVENT_KEYDOWN;
    const BrowserKey key = browserKey(event->code, event->key, {event->shiftKey != 0, event->ctrlKey != 0,
                                                               event->altKey != 0, meta});
    if (!key.press)
        return EM_FALSE;
    WebHost::KeyEvent queued;
    queued.press = *key.press;
    queued.text = key.text;
    queued.down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    queued.systemRepeat = event->repeat != 0;
    host(userData)->queueKey(queued);
    return key.browserActionPrevented ? EM_TRUE : EM_FALSE;
}

// The pointer's place over the canvas in screen pixels.
double screenXOf(double elementX)
{
    double width = 0, height = 0;
    if (emscripten_get_element_css_size("#screen", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS || width <= 0)
        return elementX;
    return elementX * screenWidth / width;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* userData)
{
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button != 0)
        return EM_FALSE;
    // The button may come up anywhere on the page; only the screen's events say where the pointer is.
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        host(userData)->pointerAt(std::nullopt, false);
        return EM_FALSE;
    }
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEMOVE ? (event->buttons & 1) != 0 : true;
    host(userData)->pointerAt(screenXOf(static_cast<double>(event->targetX)), down);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* userData)
{
    const bool down = type == EMSCRIPTEN_EVENT_TOUCHSTART || type == EMSCRIPTEN_EVENT_TOUCHMOVE;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (touch.isChanged) {
            host(userData)->touchAt(screenXOf(static_cast<double>(touch.targetX)), down);
            break;
        }
    }
    return EM_TRUE;  // a finger on the screen neither scrolls nor zooms the page
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* userData)
{
    if (event->hidden)
        host(userData)->pageHidden();
    return EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* userData)
{
    host(userData)->focusLost();
    return EM_FALSE;
}

EM_BOOL onGamepad(int, const EmscriptenGamepadEvent* event, void* userData)
{
    // A browser shows a pad to the page only once its button has been
    // pressed: that press is the first, and may be over at the next poll.
    host(userData)->gamepadsChanged(event->connected != 0 && event->numButtons > 0 && event->digitalButton[0] != 0);
    return EM_FALSE;
}

// The pads' events go to the host, or (nullptr) nowhere any more. A browser
// polls its game controllers for a page that listens for them, on every
// screen, at a cost: only joystick mode listens.
void listenToGamepads(WebHost* to)
{
    const bool on = to != nullptr;
    emscripten_set_gamepadconnected_callback(to, EM_FALSE, on ? onGamepad : nullptr);
    emscripten_set_gamepaddisconnected_callback(to, EM_FALSE, on ? onGamepad : nullptr);
}

// The page's events go to the host, or (nullptr) nowhere any more.
void listen(WebHost* to)
{
    const char* const page = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    const char* const screen = "#screen";
    const bool on = to != nullptr;
    emscripten_set_keydown_callback(page, to, EM_TRUE, on ? onKey : nullptr);
    emscripten_set_keyup_callback(page, to, EM_TRUE, on ? onKey : nullptr);
    emscripten_set_mousemove_callback(screen, to, EM_FALSE, on ? onMouse : nullptr);
    emscripten_set_mousedown_callback(screen, to, EM_FALSE, on ? onMouse : nullptr);
    emscripten_set_mouseup_callback(page, to, EM_FALSE, on ? onMouse : nullptr);
    for (auto set : {emscripten_set_touchstart_callback_on_thread, emscripten_set_touchmove_callback_on_thread,
                     emscripten_set_touchend_callback_on_thread, emscripten_set_touchcancel_callback_on_thread})
        set(screen, to, EM_FALSE, on ? onTouch : nullptr, EM_CALLBACK_THREAD_CONTEXT_CALLING_THREAD);
    emscripten_set_visibilitychange_callback(to, EM_FALSE, on ? onVisibility : nullptr);
    emscripten_set_blur_callback(page, to, EM_FALSE, on ? onBlur : nullptr);
}

}  // namespace

WebHost::WebHost(const WebOptions& options)
    : WindowHost(displayRefreshMicros), options_(options),
      rgba_(static_cast<std::size_t>(screenWidth) * screenHeight * 4, 255)
{
    timeOfDayAtStart_ = localTimeOfDayMicros();
    if (options.trace)
        trace_ = TraceFile::open(traceFile, nowMicros());
    if (options.testProbe)
        probedHost = this;
    listen(this);
}

WebHost::~WebHost()
{
    if (probedHost == this)
        probedHost = nullptr;
    listen(nullptr);
    if (gamepadsWatched_)
        listenToGamepads(nullptr);
    std::fflush(nullptr);
}

std::int64_t WebHost::realMicros() const { return static_cast<std::int64_t>(emscripten_get_now() * 1000.0); }

std::int64_t WebHost::nowMicros() { return frozen_.gameMicros(realMicros()); }
std::int64_t WebHost::pausedMicros() { return frozen_.frozenMicros(realMicros()); }

void WebHost::queue(window::WindowEvent event)
{
    event.atMicros = nowMicros();
    queued_.push_back(std::move(event));
    vq_wake();
}

void WebHost::queueKey(const KeyEvent& key)
{
    window::WindowEvent event;
    event.kind = key.down ? window::WindowEvent::Kind::KeyDown : window::WindowEvent::Kind::KeyUp;
    event.press = key.press;
    event.systemRepeat = key.systemRepeat;
    event.text = key.text;  // the browser tells the layout's text with the key
    queue(std::move(event));
}

void WebHost::pointerAt(std::optional<double> screenX, bool buttonDown)
{
    if (screenX)
        stick_.pointAt(*screenX);
    const bool pressed = stick_.pointerButton(buttonDown);
    if (pressed)
        stick_.pressed();
    // A press wakes a screen waiting for the button, and a pause; a move
    // into another column wakes a game sleeping through idle passes.
    const bool moved = !gamepadConnected_ && stick_.leavesBandRead(stick_.pointerCount());
    if ((pressed && !gamepadConnected_) || moved) {
        wakeForPointer_ = true;
        vq_wake();
    }
}

void WebHost::touchAt(double screenX, bool down)
{
    // A mouse hovers into its column before it clicks; a finger lands there
    // and presses in one go.
    if (down && !stick_.pointerButtonHeld() && !gamepadConnected_)
        pressAwaitsStick_ = stick_.pointsAwayFromRead(screenX);
    pointerAt(screenX, down);
}

void WebHost::pageHidden() { queue(window::windowEvent(window::WindowEvent::Kind::Hidden)); }

void WebHost::holdForPage(bool held)
{
    heldByPage_ = held;
    vq_wake();
}

void WebHost::pauseWhileHeld()
{
    frozen_.freeze(realMicros());
    vq_audio_rest();
    keys().focusLost();
    vq_status("Paused while the practice view is open");
    showPendingFrame();
    while (heldByPage_)
        vq_sleep(1000);
    // What was typed or tapped meanwhile was the view's, not the game's.
    queued_.clear();
    stick_.forgetPress();
    wakeForPointer_ = false;
    vq_status("");
    frozen_.thaw(realMicros());
}

void WebHost::focusLost()
{
    stick_.focusLost();
    queue(window::windowEvent(window::WindowEvent::Kind::FocusLost));
}

void WebHost::watchGamepads()
{
    if (gamepadsWatched_)
        return;
    gamepadsWatched_ = true;
    listenToGamepads(this);
    gamepadsChanged(false);
}

void WebHost::gamepadsChanged(bool buttonDown)
{
    int axis = 0;
    bool button = false;
    gamepadConnected_ = sampleGamepad(axis, button);
    if (gamepadConnected_ && buttonDown && !padButton_) {
        padButton_ = true;
        stick_.pressed();
        vq_wake();
    }
}

bool WebHost::sampleGamepad(int& axis, bool& button)
{
    if (!gamepadsWatched_ || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS)
        return false;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent pad{};
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected ||
            pad.numAxes < 1 || pad.numButtons < 1)
            continue;
        axis = static_cast<int>(std::clamp(pad.axis[0], -1.0, 1.0) * 32767.0);
        button = pad.digitalButton[0] != 0;  // the south button of the standard mapping
        return true;
    }
    return false;
}

int WebHost::readJoystickX()
{
    watchGamepads();
    int axis = 0;
    bool button = false;
    const int count = stick_.read(sampleGamepad(axis, button) ? window::joystickCountForAxis(axis) : stick_.pointerCount());
    pressAwaitsStick_ = false;
    return count;
}

bool WebHost::gamepadWakes()
{
    // The pad raises no events: polled, a press is kept for the game and a
    // move into another column ends the wait, as the pointer's do.
    int axis = 0;
    bool button = false;
    if (!sampleGamepad(axis, button))
        return false;
    const bool pressed = button && !padButton_;
    padButton_ = button;
    if (pressed)
        stick_.pressed();
    // Only a crossing since the last poll wakes: a stick held in another band
    // than the game last read would otherwise end every wait at once.
    const int count = window::joystickCountForAxis(axis);
    const int band = window::joystickBandOf(count);
    const bool crossed = band != padBand_ && stick_.leavesBandRead(count);
    padBand_ = band;
    return pressed || crossed;
}

void WebHost::forgetButtonPress()
{
    stick_.forgetPress();
    pressAwaitsStick_ = false;
}

bool WebHost::joystickButtonDown()
{
    watchGamepads();
    // The pass that would fire steers instead; the next one fires.
    if (pressAwaitsStick_)
        return false;
    // A click released again before the game looked still counts once.
    const bool pressed = stick_.takePress();
    int axis = 0;
    bool button = false;
    if (sampleGamepad(axis, button))
        return button || pressed;
    return stick_.pointerButtonHeld() || pressed;
}

void WebHost::takeQueued(std::deque<window::WindowEvent>& events)
{
    // The handlers may queue more while these are handled (nothing here
    // sleeps, but a pause does).
    events.insert(events.end(), std::make_move_iterator(queued_.begin()), std::make_move_iterator(queued_.end()));
    queued_.clear();
}

void WebHost::collect(std::deque<window::WindowEvent>& events, bool)
{
    if (heldByPage_)
        pauseWhileHeld();
    takeQueued(events);
    if (std::exchange(wakeForPointer_, false) || (gamepadConnected_ && gamepadWakes()))
        events.push_back(window::windowEvent(window::WindowEvent::Kind::Wake));
}

bool WebHost::awaitEvents(std::deque<window::WindowEvent>& events)
{
    vq_sleep(1000);
    // A pause ends on a key or a tap (takePausePress), not on a move.
    wakeForPointer_ = false;
    takeQueued(events);
    return true;
}

std::int64_t WebHost::wakeMicros(std::int64_t nowMicros, std::int64_t)
{
    return gamepadConnected_ ? nowMicros + gamepadPollMicros : INT64_MAX;
}

bool WebHost::sleepFor(std::int64_t micros)
{
    vq_sleep(static_cast<double>(std::max<std::int64_t>(micros, 0)) / 1000.0);
    return true;
}

void WebHost::freeze(window::PauseCause cause)
{
    frozen_.freeze(realMicros());
    vq_audio_rest();
    vq_status(cause == window::PauseCause::PageHidden
                  ? "Paused while the page was hidden: press a key or tap the screen to go on"
                  : "PAUSED: press a key or tap the screen to go on");
}

void WebHost::thaw()
{
    vq_status("");
    frozen_.thaw(realMicros());
}

bool WebHost::toggleFullscreen()
{
    vq_toggle_fullscreen();
    return false;  // the browser scales the canvas: its picture stays
}

void WebHost::drawFrame(const Screen& screen, Colors colors, std::optional<window::PixelRect> changed)
{
    const window::PixelRect rect = changed.value_or(window::PixelRect{0, 0, screenWidth, screenHeight});
    if (rect.w > 0 && rect.h > 0) {
        const std::array<std::uint32_t, 4> rgb = paletteRgb(colors);
        for (int y = rect.y; y < rect.y + rect.h; ++y) {
            for (int x = rect.x; x < rect.x + rect.w; ++x) {
                const std::uint32_t colour = rgb[screen.at(x, y) & 3];
                std::uint8_t* out = &rgba_[(static_cast<std::size_t>(y) * screenWidth + x) * 4];
                out[0] = static_cast<std::uint8_t>(colour >> 16);
                out[1] = static_cast<std::uint8_t>(colour >> 8);
                out[2] = static_cast<std::uint8_t>(colour);
            }
        }
        vq_show(rgba_.data(), rect.x, rect.y, rect.w, rect.h);
    }
    if (options_.testProbe)
        vq_test_screen(screen.pixels.data(), colors.background, colors.palette);
}

void WebHost::startTone(int divider, std::int64_t startMicros, std::int64_t durationMicros)
{
    const std::int64_t now = nowMicros();
    const bool follows = startMicros == lastToneEndMicros_;
    vq_tone_start(divider, static_cast<double>(startMicros - now) / 1000.0, static_cast<double>(durationMicros) / 1000.0,
                  follows ? 1 : 0, static_cast<double>(startMicros));
    lastToneEndMicros_ = startMicros + durationMicros;
}

void WebHost::stopTone()
{
    vq_tone_stop();
    lastToneEndMicros_ = -1;
}

}  // namespace machine::web

// For the test driver: the game's clock, which stands still while the game is paused.
extern "C" EMSCRIPTEN_KEEPALIVE double vq_game_micros()
{
    return machine::web::probedHost ? static_cast<double>(machine::web::probedHost->nowMicros()) : -1.0;
}

// For the benchmarks: the trace's lines are written when asked.
extern "C" EMSCRIPTEN_KEEPALIVE void vq_flush_files() { std::fflush(nullptr); }
