#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/Screen.h"
#include "machine/window/SharpScale.h"

namespace machine::sdl {

// The window that shows the 320x200 screen in the CGA colours, with the
// original's 4:3 shape (pixels 1.2 times as tall as wide), letterboxed in
// whatever size the window has, pixels sharp at every size (SharpScale).
// The picture is drawn by the CPU into the window's surface, and only where
// the screen changed, so that a game that changes a few pixels costs little
// also on a desktop without a graphics card.
class SdlWindow {
public:
    // scale: the window's size in multiples of 320x240; 0 for the largest
    // that fits the desktop comfortably.
    SdlWindow(bool fullscreen, int scale);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Shows the screen; changed is the part that differs from what the
    // window shows, or nothing for all of it.
    void show(const Screen& screen, Colors colors, std::optional<window::PixelRect> changed);
    void toggleFullscreen();
    void setFullscreen(bool on);
    bool fullscreen() const;
    // The display's refresh period.
    std::int64_t refreshMicros() const;
    // The screen's x (0..320, beyond it outside the picture) under a pointer
    // at window x.
    double screenXForWindowX(int windowX) const;
    Uint32 id() const { return SDL_GetWindowID(window_); }
    // The title's words after the game's name, and whether it says PAUSED.
    void setTitleWords(std::string_view words);
    void setPausedTitle(bool paused);
    SDL_Window* handle() const { return window_; }

    // What the window shows now, as 0xRRGGBB, and where the picture lies in
    // it: for tests.
    std::vector<std::uint32_t> readBack(int& width, int& height) const;
    window::PixelRect pictureRect() const { return picture_; }
    std::size_t pictureBufferBytes() const { return picturePixels_.capacity() * sizeof(std::uint32_t); }

private:
    // The picture's place for the window's size; false without a surface.
    bool fitToSurface(SDL_Surface* surface);
    void keepWithinDesktop();
    void updateTitle();

    SDL_Window* window_ = nullptr;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    window::PixelRect picture_{};
    std::optional<window::SharpScale> scale_;
    // The picture as drawn, 0xAARRGGBB, for a surface of another format.
    std::vector<std::uint32_t> picturePixels_;
    bool coversDisplay_ = false;  // fullscreen as a frameless window over the display
    SDL_Rect windowed_{};         // where the window was before that
    std::string titleWords_;
    bool pausedTitle_ = false;
};

}  // namespace machine::sdl
