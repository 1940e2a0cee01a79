/*
 * Checks how keyPressOf turns SDL's key description into a place on the keyboard, the character
 * the layout gives there and the modifiers held. Each row pairs an SDL_Keysym, built by keysym,
 * with the three parts expected of it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machine/sdl/SdlKeys.h"

namespace {

using machine::sdl::keyPressOf;
using machine::window::KeyModifiers;
using machine::window::PhysicalKey;

// Fields not set here stay zero, so a row that gives no mod has no modifier held.
SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t mod = 0)
{
    SDL_Keysym k{};
    k.scancode = scancode;
    k.sym = keycode;
    k.mod = mod;
    return k;
}

TEST(SdlKeys, SdlKeysAreDescribedByPlaceModifiersAndTheLayoutsCharacter)
{
    struct Case {
        PhysicalKey key;
        // 0 for a key that brings no character of the layout. Keypad 7 is one of these, even with
        // Num Lock on.
        char32_t layoutCharacter;
        KeyModifiers modifiers;
        SDL_Keysym sdl;
    };
    // Left Alt sets alt, while right Alt and SDL's Mode both set altGraph. Pause is known by its
    // keycode when the scancode is unknown, and a key with no place in PhysicalKey gives
    // Unidentified.
    for (const Case& c : std::vector<Case>{
             {PhysicalKey::KeyQ, U'a', {}, keysym(SDL_SCANCODE_Q, SDLK_a)},  // AZERTY's A
             {PhysicalKey::Digit1, U'&', {.shift = true}, keysym(SDL_SCANCODE_1, SDLK_AMPERSAND, KMOD_RSHIFT)},
             {PhysicalKey::Quote, U'\xe9', {}, keysym(SDL_SCANCODE_APOSTROPHE, 0xe9)},
             {PhysicalKey::Numpad7, 0, {.numLock = true}, keysym(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM)},
             {PhysicalKey::ArrowLeft, 0, {.ctrl = true}, keysym(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_RCTRL)},
             {PhysicalKey::KeyT, U't', {.alt = true}, keysym(SDL_SCANCODE_T, SDLK_t, KMOD_LALT)},
             {PhysicalKey::KeyE, U'e', {.altGraph = true}, keysym(SDL_SCANCODE_E, SDLK_e, KMOD_RALT)},
             {PhysicalKey::KeyE, U'e', {.altGraph = true}, keysym(SDL_SCANCODE_E, SDLK_e, KMOD_MODE)},
             {PhysicalKey::AltRight, 0, {}, keysym(SDL_SCANCODE_MODE, SDLK_MODE)},
             {PhysicalKey::ShiftRight, 0, {}, keysym(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT)},
             {PhysicalKey::Pause, 0, {}, keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE)},
             {PhysicalKey::Pause, 0, {}, keysym(SDL_SCANCODE_UNKNOWN, SDLK_PAUSE)},
             {PhysicalKey::Unidentified, 0, {}, keysym(SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY)},
         }) {
        const machine::window::KeyPress press = keyPressOf(c.sdl);
        EXPECT_EQ(press.key, c.key) << SDL_GetScancodeName(c.sdl.scancode);
        EXPECT_EQ(press.layoutCharacter, c.layoutCharacter) << SDL_GetScancodeName(c.sdl.scancode);
        EXPECT_EQ(press.modifiers, c.modifiers) << SDL_GetScancodeName(c.sdl.scancode);
    }
}

}  // namespace
