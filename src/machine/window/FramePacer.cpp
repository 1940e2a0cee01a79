/*
 * Limits drawing to one frame per refresh by comparing each new frame with a copy of the last one
 * drawn. A changed frame that comes too early is kept whole, and a later showDue or showPending
 * draws it. Every drawing goes through draw, which hands the picture to the canvas and then
 * updates the copy, the flags and the time that the next decision rests on.
 */
#include "machine/window/FramePacer.h"

#include <algorithm>
#include <utility>

namespace machine::window {

FramePacer::FramePacer(std::int64_t refreshMicros)
    : refresh_(refreshMicros), shown_(std::make_unique<Screen>()), pending_(std::make_unique<Screen>())
{
}

std::optional<std::optional<PixelRect>> FramePacer::changeFromShown(const Screen& screen, Colors colors) const
{
    // The outer optional is set and the inner one empty: draw everything, since the old pixels or
    // colors are no basis for a partial drawing.
    if (!shownValid_ || redrawNeeded_ || colors != shownColors_)
        return std::optional<PixelRect>{};
    if (const std::optional<PixelRect> rect = changedRect(*shown_, screen))
        return rect;
    return std::nullopt;
}

void FramePacer::present(const Screen& screen, Colors colors, std::int64_t nowMicros, Canvas& canvas)
{
    const auto change = changeFromShown(screen, colors);
    if (!change) {
        hasPending_ = false;  // back to what is shown: nothing to do
        return;
    }
    if (!shownValid_ || nowMicros - lastShowMicros_ >= refresh_) {
        draw(screen, colors, *change, nowMicros, canvas);
        return;
    }
    // Changed too soon after the last frame: shown at the next refresh.
    *pending_ = screen;
    pendingColors_ = colors;
    pendingChange_ = *change;
    hasPending_ = true;
}

void FramePacer::showNow(const Screen& screen, Colors colors, std::int64_t nowMicros, Canvas& canvas)
{
    // An unchanged frame still reaches the canvas, with an empty rectangle, and restarts the
    // refresh interval.
    draw(screen, colors, changeFromShown(screen, colors).value_or(PixelRect{}), nowMicros, canvas);
}

std::int64_t FramePacer::nextShowMicros() const
{
    // Nothing shown yet: nothing to draw again, and no wake-up for it.
    return hasPending_ || (redrawNeeded_ && shownValid_) ? lastShowMicros_ + refresh_ : INT64_MAX;
}

void FramePacer::showDue(std::int64_t nowMicros, Canvas& canvas)
{
    if (nowMicros < nextShowMicros())
        return;
    if (hasPending_)
        showPending(nowMicros, canvas);
    else if (shownValid_)
        redrawNow(nowMicros, canvas);
}

void FramePacer::showPending(std::int64_t nowMicros, Canvas& canvas)
{
    if (!hasPending_)
        return;
    // The kept rectangle still fits, because any drawing in between would have dropped the kept
    // frame; a requested redraw overrides it.
    draw(*pending_, pendingColors_, redrawNeeded_ ? std::nullopt : pendingChange_, nowMicros, canvas);
}

void FramePacer::redrawNow(std::int64_t nowMicros, Canvas& canvas)
{
    if (shownValid_)
        draw(*shown_, shownColors_, std::nullopt, nowMicros, canvas);
}

void FramePacer::draw(const Screen& screen, Colors colors, std::optional<PixelRect> changed, std::int64_t nowMicros,
                      Canvas& canvas)
{
    canvas.draw(screen, colors, changed);
    if (&screen == pending_.get()) {
        std::swap(shown_, pending_);
    } else if (&screen != shown_.get() && changed) {
        // Outside the rows that changed, the two are alike already.
        const auto rows = static_cast<std::size_t>(changed->y) * screenWidth;
        // Copies full rows, whatever the rectangle's x and width: y 50 and h 8 copy rows 50 to 57.
        std::copy_n(screen.pixels.begin() + rows, static_cast<std::size_t>(changed->h) * screenWidth,
                    shown_->pixels.begin() + rows);
    } else if (&screen != shown_.get()) {
        *shown_ = screen;
    }
    shownColors_ = colors;
    shownValid_ = true;
    hasPending_ = false;
    redrawNeeded_ = false;
    lastShowMicros_ = nowMicros;
}

}  // namespace machine::window
