#include "machine/sdl/SdlWindow.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "machine/Palette.h"

namespace machine::sdl {

namespace {

// The largest whole multiple of 320x240 that takes at most 90% of the
// desktop's usable area, which leaves room for the window's frame.
int comfortableScale()
{
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return 2;
    return std::max(1, std::min(usable.w * 9 / 10 / 320, usable.h * 9 / 10 / 240));
}

}  // namespace

SdlWindow::SdlWindow(bool fullscreen, int scale)
{
    const int multiple = scale > 0 ? scale : comfortableScale();
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * multiple,
                               240 * multiple, flags);
    if (!window_)
        throw std::runtime_error(std::string("Cannot open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 320, 240);
    if (!fitToSurface(SDL_GetWindowSurface(window_))) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("Cannot draw in the window: ") + SDL_GetError());
    }
}

SdlWindow::~SdlWindow() { SDL_DestroyWindow(window_); }

bool SdlWindow::fitToSurface(SDL_Surface* surface)
{
    if (!surface)
        return false;
    if (surface->w == surfaceWidth_ && surface->h == surfaceHeight_ && scale_)
        return true;
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
    picture_ = window::pictureRectIn(surface->w, surface->h);
    scale_.emplace(picture_.w, picture_.h);
    picturePixels_.assign(static_cast<std::size_t>(picture_.w) * picture_.h, 0xFF000000u);
    return true;
}

void SdlWindow::show(const Screen& screen, Colors colors, std::optional<window::PixelRect> changed)
{
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))
        return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    const int oldWidth = surfaceWidth_, oldHeight = surfaceHeight_;
    if (!fitToSurface(surface))
        return;
    const bool resized = surface->w != oldWidth || surface->h != oldHeight;
    const bool whole = resized || !changed;

    const window::PixelRect drawn =
        scale_->draw(screen, paletteRgb(colors), whole ? window::PixelRect{0, 0, screenWidth, screenHeight} : *changed,
                     picturePixels_.data());
    if (drawn.w <= 0 || drawn.h <= 0)
        return;
    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
    if (whole)
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));  // the letterbox bars
    auto* target = static_cast<std::uint8_t*>(surface->pixels) + (picture_.y + drawn.y) * surface->pitch +
                   (picture_.x + drawn.x) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(drawn.w, drawn.h, SDL_PIXELFORMAT_ARGB8888,
                      picturePixels_.data() + static_cast<std::size_t>(drawn.y) * picture_.w + drawn.x,
                      picture_.w * 4, surface->format->format, target, surface->pitch);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    const SDL_Rect update = whole ? SDL_Rect{0, 0, surface->w, surface->h}
                                  : SDL_Rect{picture_.x + drawn.x, picture_.y + drawn.y, drawn.w, drawn.h};
    SDL_UpdateWindowSurfaceRects(window_, &update, 1);
}

void SdlWindow::toggleFullscreen()
{
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::fullscreen() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN; }

std::int64_t SdlWindow::refreshMicros() const
{
    SDL_DisplayMode mode{};
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate < 24)
        return 1000000 / 60;
    return 1000000 / mode.refresh_rate;
}

double SdlWindow::screenXForWindowX(int windowX) const
{
    return (windowX - picture_.x) * static_cast<double>(screenWidth) / std::max(picture_.w, 1);
}

std::vector<std::uint32_t> SdlWindow::readBack(int& width, int& height) const
{
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    width = surface ? surface->w : 0;
    height = surface ? surface->h : 0;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    if (surface)
        SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    for (auto& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

}  // namespace machine::sdl
