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
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * multiple,
                               240 * multiple, flags);
    if (!window_)
        throw std::runtime_error(std::string("Cannot open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 320, 240);
    // No vsync: presenting must never hold up the game's pacing; the host
    // presents at most once per refresh by itself.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("Cannot draw in the window: ") + SDL_GetError());
    }
    screenTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       screenWidth, screenHeight);
    if (!screenTexture_) {
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("Cannot draw in the window: ") + SDL_GetError());
    }
    SDL_SetTextureScaleMode(screenTexture_, SDL_ScaleModeNearest);
    fitToOutput();
}

SdlWindow::~SdlWindow()
{
    if (enlarged_)
        SDL_DestroyTexture(enlarged_);
    SDL_DestroyTexture(screenTexture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void SdlWindow::fitToOutput()
{
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    const int w = std::max(outputWidth_, 1);
    const int h = std::max(outputHeight_, 1);
    // The largest 4:3 rectangle, centred.
    int pw = w, ph = h;
    if (static_cast<long>(w) * 3 > static_cast<long>(h) * 4)
        pw = h * 4 / 3;
    else
        ph = w * 3 / 4;
    picture_ = {(w - pw) / 2, (h - ph) / 2, std::max(pw, 1), std::max(ph, 1)};

    // Whole multiples at least as large as the picture in each direction, so
    // that the linear step only ever shrinks a little and blurs no pixel.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    const int maxWidth = info.max_texture_width > 0 ? info.max_texture_width : 4096;
    const int maxHeight = info.max_texture_height > 0 ? info.max_texture_height : 4096;
    const int kx = std::clamp((picture_.w + screenWidth - 1) / screenWidth, 1, maxWidth / screenWidth);
    const int ky = std::clamp((picture_.h + screenHeight - 1) / screenHeight, 1, maxHeight / screenHeight);
    if (kx == enlargedX_ && ky == enlargedY_)
        return;
    if (enlarged_)
        SDL_DestroyTexture(enlarged_);
    enlarged_ = nullptr;
    enlargedX_ = kx;
    enlargedY_ = ky;
    if (SDL_RenderTargetSupported(renderer_)) {
        enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      screenWidth * kx, screenHeight * ky);
        if (enlarged_)
            SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    }
}

void SdlWindow::show(const Screen& screen, Colors colors)
{
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))
        return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != outputWidth_ || h != outputHeight_)
        fitToOutput();

    const auto rgb = paletteRgb(colors);
    for (std::size_t i = 0; i < argb_.size(); ++i)
        argb_[i] = 0xFF000000u | rgb[screen.pixels[i] & 3];
    SDL_UpdateTexture(screenTexture_, nullptr, argb_.data(), screenWidth * 4);

    SDL_Texture* picture = screenTexture_;
    if (enlarged_ && SDL_SetRenderTarget(renderer_, enlarged_) == 0) {
        SDL_RenderCopy(renderer_, screenTexture_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        picture = enlarged_;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, picture, nullptr, &picture_);
    SDL_RenderPresent(renderer_);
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
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const double outputX = windowWidth > 0 ? windowX * static_cast<double>(outputWidth_) / windowWidth : windowX;
    return (outputX - picture_.x) * screenWidth / std::max(picture_.w, 1);
}

std::vector<std::uint32_t> SdlWindow::readBack(int& width, int& height) const
{
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    for (auto& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

}  // namespace machine::sdl
