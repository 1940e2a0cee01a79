#include "machine/sdl/SdlKeys.h"

namespace machine::sdl {

window::PhysicalKey physicalKeyOf(SDL_Scancode scancode, SDL_Keycode keycode)
{
    using window::PhysicalKey;
    // Some keyboards send Pause under another scancode.
    if (keycode == SDLK_PAUSE)
        return PhysicalKey::Pause;
    // AltGr where the layout has a key of its own for it.
    if (scancode == SDL_SCANCODE_MODE)
        return PhysicalKey::AltRight;
    if ((scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_APPLICATION) ||
        (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI))
        return static_cast<PhysicalKey>(scancode);
    return PhysicalKey::Unidentified;
}

window::KeyPress keyPressOf(const SDL_Keysym& keysym)
{
    window::KeyPress press;
    press.key = physicalKeyOf(keysym.scancode, keysym.sym);
    press.modifiers.shift = keysym.mod & KMOD_SHIFT;
    press.modifiers.ctrl = keysym.mod & KMOD_CTRL;
    press.modifiers.alt = keysym.mod & KMOD_LALT;
    press.modifiers.altGraph = keysym.mod & (KMOD_RALT | KMOD_MODE);
    press.modifiers.numLock = keysym.mod & KMOD_NUM;
    // Keycodes with the scancode bit are keys that type nothing.
    press.layoutCharacter = (keysym.sym & SDLK_SCANCODE_MASK) ? 0 : static_cast<char32_t>(keysym.sym);
    return press;
}

}  // namespace machine::sdl
