#include "machine/sdl/SdlKeys.h"

#include <array>

namespace machine::sdl {

namespace {

std::string extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// PC scan codes of the keys without a character: plain, with Shift, with
// Ctrl, with Alt (0: none).
struct ExtendedKey {
    SDL_Scancode scancode;
    std::array<int, 4> codes;
};
constexpr std::array<ExtendedKey, 21> extendedKeys = {{
    {SDL_SCANCODE_F1, {59, 84, 94, 104}},   {SDL_SCANCODE_F2, {60, 85, 95, 105}},
    {SDL_SCANCODE_F3, {61, 86, 96, 106}},   {SDL_SCANCODE_F4, {62, 87, 97, 107}},
    {SDL_SCANCODE_F5, {63, 88, 98, 108}},   {SDL_SCANCODE_F6, {64, 89, 99, 109}},
    {SDL_SCANCODE_F7, {65, 90, 100, 110}},  {SDL_SCANCODE_F8, {66, 91, 101, 111}},
    {SDL_SCANCODE_F9, {67, 92, 102, 112}},  {SDL_SCANCODE_F10, {68, 93, 103, 113}},
    {SDL_SCANCODE_HOME, {71, 71, 119, 151}},  {SDL_SCANCODE_UP, {72, 72, 141, 152}},
    {SDL_SCANCODE_PAGEUP, {73, 73, 132, 153}}, {SDL_SCANCODE_LEFT, {75, 75, 115, 155}},
    {SDL_SCANCODE_RIGHT, {77, 77, 116, 157}}, {SDL_SCANCODE_END, {79, 79, 117, 159}},
    {SDL_SCANCODE_DOWN, {80, 80, 145, 160}},  {SDL_SCANCODE_PAGEDOWN, {81, 81, 118, 161}},
    {SDL_SCANCODE_INSERT, {82, 82, 146, 162}}, {SDL_SCANCODE_DELETE, {83, 83, 147, 163}},
    {SDL_SCANCODE_KP_5, {76, 76, 143, 0}},  // keypad 5 without Num Lock
}};

// With Num Lock off the keypad is the cursor block.
constexpr std::array<std::pair<SDL_Scancode, SDL_Scancode>, 11> keypadAsCursor = {{
    {SDL_SCANCODE_KP_7, SDL_SCANCODE_HOME},  {SDL_SCANCODE_KP_8, SDL_SCANCODE_UP},
    {SDL_SCANCODE_KP_9, SDL_SCANCODE_PAGEUP}, {SDL_SCANCODE_KP_4, SDL_SCANCODE_LEFT},
    {SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_5},  {SDL_SCANCODE_KP_6, SDL_SCANCODE_RIGHT},
    {SDL_SCANCODE_KP_1, SDL_SCANCODE_END},   {SDL_SCANCODE_KP_2, SDL_SCANCODE_DOWN},
    {SDL_SCANCODE_KP_3, SDL_SCANCODE_PAGEDOWN}, {SDL_SCANCODE_KP_0, SDL_SCANCODE_INSERT},
    {SDL_SCANCODE_KP_PERIOD, SDL_SCANCODE_DELETE},
}};

// PC scan codes of the letter keys A..Z by their place on the keyboard
// (Alt with a letter gives code 0 and this).
constexpr std::array<int, 26> letterScanCodes = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// The digit of a number-row or keypad key, or 0 when it is neither.
char digitOf(SDL_Scancode scancode)
{
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<char>('1' + (scancode - SDL_SCANCODE_1));
    if (scancode == SDL_SCANCODE_0 || scancode == SDL_SCANCODE_KP_0)
        return '0';
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return static_cast<char>('1' + (scancode - SDL_SCANCODE_KP_1));
    return 0;
}

bool isKeypadDigitOrPoint(SDL_Scancode scancode)
{
    return (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0) || scancode == SDL_SCANCODE_KP_PERIOD;
}

const ExtendedKey* findExtended(SDL_Scancode scancode)
{
    for (const ExtendedKey& key : extendedKeys)
        if (key.scancode == scancode)
            return &key;
    return nullptr;
}

KeyDown deliver(std::string keyText) { return {KeyAction::Deliver, std::move(keyText)}; }

}  // namespace

KeyDown translateKeyDown(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t modifiers)
{
    const bool shift = modifiers & KMOD_SHIFT;
    const bool ctrl = modifiers & KMOD_CTRL;
    const bool anyAlt = modifiers & KMOD_ALT;
    // Right Alt is AltGr on many layouts: it types characters, so only the
    // left Alt makes Alt combinations.
    const bool altGr = modifiers & (KMOD_RALT | KMOD_MODE);
    const bool alt = (modifiers & KMOD_LALT) && !altGr;

    if ((scancode == SDL_SCANCODE_F11 && !ctrl && !anyAlt) ||
        ((scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) && anyAlt))
        return {KeyAction::ToggleFullscreen, {}};
    if (scancode == SDL_SCANCODE_F12)
        return {KeyAction::Screenshot, {}};
    if (scancode == SDL_SCANCODE_PAUSE || keycode == SDLK_PAUSE)
        return {ctrl ? KeyAction::CtrlBreak : KeyAction::Pause, {}};

    // Shift turns the keypad's digits into the cursor block and back, as on the PC.
    if (isKeypadDigitOrPoint(scancode) && !alt) {
        const bool numbers = ((modifiers & KMOD_NUM) != 0) != shift;
        if (numbers && scancode != SDL_SCANCODE_KP_PERIOD)
            return ctrl ? KeyDown{} : deliver(std::string(1, digitOf(scancode)));
        if (numbers)
            return {KeyAction::AwaitText, {}};  // "." or "," as the layout has it
        for (auto [pad, cursor] : keypadAsCursor)
            if (pad == scancode)
                scancode = cursor;
    }
    if (const ExtendedKey* key = findExtended(scancode)) {
        const int code = key->codes[alt ? 3 : ctrl ? 2 : shift ? 1 : 0];
        return code ? deliver(extended(code)) : KeyDown{};
    }

    switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return deliver(ctrl ? "\n" : "\r");
    case SDL_SCANCODE_ESCAPE: return deliver(alt ? extended(1) : "\x1b");
    case SDL_SCANCODE_BACKSPACE: return deliver(alt ? extended(14) : ctrl ? "\x7f" : "\b");
    case SDL_SCANCODE_TAB: return deliver(alt ? extended(165) : ctrl ? extended(148) : shift ? extended(15) : "\t");
    default: break;
    }

    if (alt) {
        if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
            return deliver(extended(letterScanCodes[scancode - SDL_SCANCODE_A]));
        if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
            return deliver(extended(120 + (scancode - SDL_SCANCODE_1)));
        if (scancode == SDL_SCANCODE_MINUS)
            return deliver(extended(130));
        if (scancode == SDL_SCANCODE_EQUALS)
            return deliver(extended(131));
        return {};
    }
    if (ctrl && !altGr) {
        // The letter as the layout places it: Ctrl-A is where the layout has A.
        if (keycode >= SDLK_a && keycode <= SDLK_z)
            return deliver(std::string(1, static_cast<char>(keycode - SDLK_a + 1)));
        switch (keycode) {
        case SDLK_LEFTBRACKET: return deliver("\x1b");
        case SDLK_BACKSLASH: return deliver("\x1c");
        case SDLK_RIGHTBRACKET: return deliver("\x1d");
        case SDLK_6: return deliver("\x1e");
        case SDLK_MINUS: return deliver("\x1f");
        default: return {};
        }
    }
    // The number row gives its digits on every layout, also where it types
    // other characters unshifted (AZERTY); shifted, the layout decides.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0 && !shift && !altGr)
        return deliver(std::string(1, digitOf(scancode)));
    // Keys that type nothing on any layout (modifiers, Print Screen);
    // the keypad's operators type their sign.
    if ((keycode & SDLK_SCANCODE_MASK) && !(scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PLUS))
        return {};
    return {KeyAction::AwaitText, {}};
}

bool isModifierKey(SDL_Scancode scancode)
{
    return (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI) || scancode == SDL_SCANCODE_CAPSLOCK ||
           scancode == SDL_SCANCODE_NUMLOCKCLEAR || scancode == SDL_SCANCODE_MODE;
}

KeyTranslator::KeyTranslator() : toPcCodePage_(SDL_iconv_open("CP437", "UTF-32LE")) {}

KeyTranslator::~KeyTranslator()
{
    if (toPcCodePage_ != reinterpret_cast<SDL_iconv_t>(-1))
        SDL_iconv_close(toPcCodePage_);
}

KeyAction KeyTranslator::keyDown(const SDL_KeyboardEvent& event, InputSink& sink, std::int64_t nowMicros)
{
    // The system's own key repeat is replaced by the PC's, text included.
    if (event.repeat) {
        textCounts_ = false;
        return KeyAction::Nothing;
    }
    const int key = event.keysym.scancode;
    KeyDown down = translateKeyDown(event.keysym.scancode, event.keysym.sym, event.keysym.mod);
    textCounts_ = down.action == KeyAction::AwaitText;
    awaitingText_.reset();
    switch (down.action) {
    case KeyAction::Deliver:
        sink.keyTyped(down.keyText);
        typematic_.press(key, down.keyText, nowMicros);
        break;
    case KeyAction::AwaitText:
        awaitingText_ = key;
        typematic_.press(key, {}, nowMicros);
        break;
    default: typematic_.press(key, {}, nowMicros); break;
    }
    return down.action;
}

void KeyTranslator::keyUp(const SDL_KeyboardEvent& event) { typematic_.release(event.keysym.scancode); }

std::optional<char> KeyTranslator::pcCharacter(std::uint32_t codePoint)
{
    if (codePoint >= 32 && codePoint < 127)
        return static_cast<char>(codePoint);
    if (codePoint < 128 || toPcCodePage_ == reinterpret_cast<SDL_iconv_t>(-1))
        return std::nullopt;
    std::array<char, 4> in = {static_cast<char>(codePoint & 0xFF), static_cast<char>((codePoint >> 8) & 0xFF),
                              static_cast<char>((codePoint >> 16) & 0xFF), static_cast<char>(codePoint >> 24)};
    char out = 0;
    const char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = &out;
    size_t outLeft = 1;
    SDL_iconv(toPcCodePage_, nullptr, nullptr, nullptr, nullptr);  // a fresh state for each character
    const size_t result = SDL_iconv(toPcCodePage_, &inPtr, &inLeft, &outPtr, &outLeft);
    if (result == SDL_ICONV_ERROR || result == SDL_ICONV_E2BIG || result == SDL_ICONV_EILSEQ ||
        result == SDL_ICONV_EINVAL || outLeft != 0)
        return std::nullopt;  // the PC's code page has no such character
    return out;
}

bool KeyTranslator::textInput(const char* utf8, InputSink& sink)
{
    if (!textCounts_) {
        textCounts_ = true;  // only the text of that one key is dropped
        return false;
    }
    bool any = false;
    std::string last;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        // One UTF-8 sequence; malformed bytes are skipped.
        std::uint32_t cp = *p;
        int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
        if (cp >= 0x80 && cp < 0xC0) {
            ++p;
            continue;
        }
        cp &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
        ++p;
        for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p)
            cp = (cp << 6) | (*p & 0x3F);
        if (extra > 0)
            continue;
        if (auto c = pcCharacter(cp)) {
            last = std::string(1, *c);
            sink.keyTyped(last);
            any = true;
        }
    }
    if (awaitingText_ && any)
        typematic_.setKeyText(*awaitingText_, last);
    awaitingText_.reset();
    return any;
}

bool KeyTranslator::deliverRepeats(InputSink& sink, std::int64_t nowMicros)
{
    const int count = typematic_.takeDue(nowMicros);
    for (int i = 0; i < count; ++i)
        sink.keyTyped(typematic_.keyText());
    return count > 0;
}

}  // namespace machine::sdl
