#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "machine/Screen.h"
#include "machine/window/SharpScale.h"

namespace machine::window {

// What a window shows and the newer frame that waits for the display's next
// refresh: a frame is drawn at most once a refresh, what did not change is
// not drawn at all, and the part that changed is found once, when the frame
// is presented.
class FramePacer {
public:
    // Draws the screen; changed is the part that differs from what is shown
    // (empty: nothing), or nothing for all of it.
    class Canvas {
    public:
        virtual void draw(const Screen& screen, Colors colors, std::optional<PixelRect> changed) = 0;

    protected:
        ~Canvas() = default;
    };

    explicit FramePacer(std::int64_t refreshMicros);
    // The display's refresh, once the window knows it.
    void setRefreshMicros(std::int64_t micros) { refresh_ = micros; }

    // Draws the frame now when a refresh has passed since the last one, else
    // keeps it for the next; a frame like the one shown cancels a kept one.
    void present(const Screen& screen, Colors colors, std::int64_t nowMicros, Canvas& canvas);
    // Draws at once, due or not.
    void showNow(const Screen& screen, Colors colors, std::int64_t nowMicros, Canvas& canvas);
    // The kept frame, or what is shown again where a redraw is needed, when due.
    void showDue(std::int64_t nowMicros, Canvas& canvas);
    // The kept frame now, when there is one (the game is about to stand still).
    void showPending(std::int64_t nowMicros, Canvas& canvas);
    // The window lost its picture: all of it is drawn again at the next refresh.
    void redrawAll() { redrawNeeded_ = true; }
    // Draws all of what is shown again now.
    void redrawNow(std::int64_t nowMicros, Canvas& canvas);

    // When the next drawing is due; INT64_MAX for none.
    std::int64_t nextShowMicros() const;
    bool hasPending() const { return hasPending_; }
    bool hasShown() const { return shownValid_; }
    const Screen& shown() const { return *shown_; }
    Colors shownColors() const { return shownColors_; }

private:
    // The part of the frame that differs from the one shown: nothing when
    // nothing does, the whole screen (nullopt inside) when all must be drawn.
    std::optional<std::optional<PixelRect>> changeFromShown(const Screen& screen, Colors colors) const;
    void draw(const Screen& screen, Colors colors, std::optional<PixelRect> changed, std::int64_t nowMicros,
              Canvas& canvas);

    std::int64_t refresh_;
    std::unique_ptr<Screen> shown_;
    Colors shownColors_{};
    bool shownValid_ = false;
    std::unique_ptr<Screen> pending_;
    Colors pendingColors_{};
    std::optional<PixelRect> pendingChange_;  // against what is shown; nullopt: all of it
    bool hasPending_ = false;
    bool redrawNeeded_ = false;
    std::int64_t lastShowMicros_ = 0;
};

}  // namespace machine::window
