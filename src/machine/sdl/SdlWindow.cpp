/*
 * Draws the game's screen into an SDL window's surface and looks after the window's size, title
 * and fullscreen state. show() caps the window's size, fetches the surface, lets fitToSurface
 * place the picture anew if the size changed, and then draws the whole window or only the changed
 * part. Pixels go straight into the surface when its format allows, otherwise through
 * picturePixels_ and a conversion. The same picture_ turns pointer positions into screen columns.
 */
#include "machine/sdl/SdlWindow.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "machine/Palette.h"
#include "machine/UserMessage.h"
#include "machine/sdl/WindowManager.h"
#include "machine/window/WindowOptions.h"
#include "machine/window/WindowTitle.h"

namespace machine::sdl {

namespace {

// The window's size in multiples of 320x240 on the desktop it opens on;
// a scale asked for that does not fit there is reduced, and the player told.
int fittingScale(int requested)
{
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        usable = {};
    const int scale = window::windowScaleFor(requested, usable.w, usable.h);
    // A request of 0 leaves the choice to windowScaleFor, so there is nothing to tell the player
    // then.
    if (requested > 0 && scale < requested)
        tellUser("--scale " + std::to_string(requested) + " does not fit the desktop (" + std::to_string(usable.w) +
                 "x" + std::to_string(usable.h) + "): the window opens at scale " + std::to_string(scale));
    return scale;
}

// All the displays together: a window larger than that shows nothing more.
SDL_Rect desktopBounds()
{
    // The union of an empty rectangle and another is the other, so starting from zero works: two
    // 1920x1080 displays side by side give 3840x1080. If no display answers, the result stays 0x0
    // and keepWithinDesktop leaves the window alone.
    SDL_Rect all{};
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0)
            SDL_UnionRect(&all, &bounds, &all);
    }
    return all;
}

// Surfaces of 32-bit pixels laid out as 0x??RRGGBB (X11's and the dummy
// driver's, at least) are drawn into as they are, with no picture between.
bool drawsDirectly(const SDL_Surface* surface)
{
    // The pitch must be a whole number of pixels because SharpScale takes its row length in
    // pixels, not bytes.
    const Uint32 format = surface->format->format;
    return (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) &&
           surface->pitch % sizeof(std::uint32_t) == 0;
}

}  // namespace

SdlWindow::SdlWindow(bool fullscreen, int scale)
{
    const int multiple = fittingScale(scale);
    window_ = SDL_CreateWindow(window::windowTitle({}, false).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * multiple,
                               240 * multiple, SDL_WINDOW_RESIZABLE);
    if (!window_)
        throw std::runtime_error(std::string("Cannot open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 320, 240);
    if (fullscreen)
        setFullscreen(true);
    if (!fitToSurface(SDL_GetWindowSurface(window_))) {
        // The destructor does not run when a constructor throws, so the window has to be destroyed
        // here.
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("Cannot draw in the window: ") + SDL_GetError());
    }
}

SdlWindow::~SdlWindow() { SDL_DestroyWindow(window_); }

bool SdlWindow::fitToSurface(SDL_Surface* surface)
{
    if (!surface)
        return false;
    // An unchanged size keeps the scaler and the buffer; the check of scale_ makes the first call
    // always build them.
    if (surface->w == surfaceWidth_ && surface->h == surfaceHeight_ && scale_)
        return true;
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
    picture_ = window::pictureRectIn(surface->w, surface->h);
    scale_.emplace(picture_.w, picture_.h);
    // Made again at the next frame if needed, not resized: a window made
    // smaller gives its memory back.
    picturePixels_ = {};
    return true;
}

void SdlWindow::show(const Screen& screen, Colors colors, std::optional<window::PixelRect> changed)
{
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))
        return;
    // This comes before the surface is fetched, because resizing a window makes its old surface
    // invalid.
    keepWithinDesktop();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    // Kept before fitToSurface overwrites them: a surface of a new size holds nothing of the old
    // picture, so everything is drawn again whatever changed says.
    const int oldWidth = surfaceWidth_, oldHeight = surfaceHeight_;
    if (!fitToSurface(surface))
        return;
    const bool resized = surface->w != oldWidth || surface->h != oldHeight;
    const bool whole = resized || !changed;

    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
    if (whole)
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));  // the letterbox bars
    const window::PixelRect screenRect = whole ? window::PixelRect{0, 0, screenWidth, screenHeight} : *changed;
    const auto rgb = paletteRgb(colors);
    window::PixelRect drawn;
    // The address of the picture's top left pixel. Rows are stepped by pitch, which may be larger
    // than the width in bytes.
    auto* picture = static_cast<std::uint8_t*>(surface->pixels) + picture_.y * surface->pitch +
                    picture_.x * surface->format->BytesPerPixel;
    if (drawsDirectly(surface)) {
        drawn = scale_->draw(screen, rgb, screenRect, reinterpret_cast<std::uint32_t*>(picture),
                             static_cast<std::size_t>(surface->pitch) / sizeof(std::uint32_t));
    } else {
        if (picturePixels_.empty())
            picturePixels_ = std::vector<std::uint32_t>(static_cast<std::size_t>(picture_.w) * picture_.h);
        drawn = scale_->draw(screen, rgb, screenRect, picturePixels_.data());
        // drawn is relative to the picture in both buffers, but the rows differ in length: with a
        // picture 960 wide, drawn at x 10, y 2 starts at pixel 1930 of picturePixels_, while the
        // surface steps by its pitch.
        if (drawn.w > 0 && drawn.h > 0)
            SDL_ConvertPixels(drawn.w, drawn.h, SDL_PIXELFORMAT_ARGB8888,
                              picturePixels_.data() + static_cast<std::size_t>(drawn.y) * picture_.w + drawn.x,
                              picture_.w * 4, surface->format->format,
                              picture + drawn.y * surface->pitch + drawn.x * surface->format->BytesPerPixel,
                              surface->pitch);
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    // A small change may cover no pixel of the window. A whole redraw goes on regardless, since
    // the bars were painted too.
    if (!whole && (drawn.w <= 0 || drawn.h <= 0))
        return;
    const SDL_Rect update = whole ? SDL_Rect{0, 0, surface->w, surface->h}
                                  : SDL_Rect{picture_.x + drawn.x, picture_.y + drawn.y, drawn.w, drawn.h};
    SDL_UpdateWindowSurfaceRects(window_, &update, 1);
}

void SdlWindow::keepWithinDesktop()
{
    const SDL_Rect desktop = desktopBounds();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Its buffers (ours and the window system's) would take gigabytes for
    // nothing: a window dragged larger than every display goes back to their size.
    if (desktop.w > 0 && desktop.h > 0 && (w > desktop.w || h > desktop.h))
        SDL_SetWindowSize(window_, std::min(w, desktop.w), std::min(h, desktop.h));
}

void SdlWindow::toggleFullscreen() { setFullscreen(!fullscreen()); }

void SdlWindow::setFullscreen(bool on)
{
    if (coversDisplay_ && !on) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        coversDisplay_ = false;
        return;
    }
    if (!on || windowSystemDoesFullscreen(window_)) {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
    }
    // Without a window manager to do it, a window without a frame over the
    // whole display is as good, and it comes back as it was.
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0)
        return;
    // The place and size must be saved before the frame goes and the window grows, as they are
    // what leaving fullscreen restores.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    SDL_RaiseWindow(window_);
    coversDisplay_ = true;
}

bool SdlWindow::fullscreen() const
{
    return coversDisplay_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
}

std::int64_t SdlWindow::refreshMicros() const
{
    SDL_DisplayMode mode{};
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    // A rate of 0 means that SDL does not know it; anything below 24 is taken as 60 Hz, or 16666
    // microseconds. A 144 Hz display gives 6944.
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate < 24)
        return 1000000 / 60;
    return 1000000 / mode.refresh_rate;
}

double SdlWindow::screenXForWindowX(int windowX) const
{
    // With the picture at x 240 and 1440 wide, window x 960 gives 720 * 320 / 1440 = 160. The
    // result is not clamped: left of the picture it is negative. The max avoids a division by
    // zero.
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
    // Clears the alpha byte, so that pixels compare as plain 0xRRGGBB. Without a surface the
    // vector is empty and both sizes are 0.
    for (auto& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

void SdlWindow::setTitleWords(std::string_view words)
{
    // Words and pause state are both stored, so that changing one rebuilds the title without
    // losing the other.
    titleWords_ = words;
    updateTitle();
}

void SdlWindow::setPausedTitle(bool paused)
{
    pausedTitle_ = paused;
    updateTitle();
}

void SdlWindow::updateTitle() { SDL_SetWindowTitle(window_, window::windowTitle(titleWords_, pausedTitle_).c_str()); }

}  // namespace machine::sdl
