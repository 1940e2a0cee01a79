#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "machine/Screen.h"

namespace machine::sdl {

inline constexpr const char* windowTitle = "VELLOQUINTARIX";
inline constexpr const char* pausedWindowTitle = "VELLOQUINTARIX - PAUSED";

// The window that shows the 320x200 screen in the CGA colours, with the
// original's 4:3 shape (pixels 1.2 times as tall as wide), letterboxed in
// whatever size the window has. Pixels stay sharp at every size: the screen
// is first enlarged by whole multiples with nearest-neighbour sampling, and
// only that is scaled to the 4:3 rectangle with linear filtering.
class SdlWindow {
public:
    // scale: the window's size in multiples of 320x240; 0 for the largest
    // that fits the desktop comfortably.
    SdlWindow(bool fullscreen, int scale);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void show(const Screen& screen, Colors colors);
    void toggleFullscreen();
    bool fullscreen() const;
    // The display's refresh period.
    std::int64_t refreshMicros() const;
    // The screen's x (0..320, beyond it outside the picture) under a pointer
    // at window x.
    double screenXForWindowX(int windowX) const;
    Uint32 id() const { return SDL_GetWindowID(window_); }
    void setTitle(const char* title) { SDL_SetWindowTitle(window_, title); }

    // What the window shows now, as 0xRRGGBB, and where the picture lies in
    // it: for tests.
    std::vector<std::uint32_t> readBack(int& width, int& height) const;
    SDL_Rect pictureRect() const { return picture_; }

private:
    void fitToOutput();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* screenTexture_ = nullptr;
    SDL_Texture* enlarged_ = nullptr;  // the whole-multiple enlargement
    int enlargedX_ = 0, enlargedY_ = 0;
    int outputWidth_ = 0, outputHeight_ = 0;
    SDL_Rect picture_{};
    std::array<std::uint32_t, screenWidth * screenHeight> argb_{};
};

}  // namespace machine::sdl
