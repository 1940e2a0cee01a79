/*
 * Checks when a frame reaches the canvas and how much of it is drawn. Frames go in with a time in
 * microseconds; one that comes too early is kept until a later call shows it. The canvas here
 * records each draw, so the tests compare the whole history of draws. Time is passed in by hand,
 * so nothing waits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "machine/window/FramePacer.h"

namespace {

using machine::Colors;
using machine::Screen;
using machine::window::FramePacer;
using machine::window::PixelRect;

constexpr std::int64_t refresh = 16667;

struct Drawn {
    std::uint8_t firstPixel;
    // Empty when the whole picture is drawn; otherwise the area that differs from the picture
    // shown before.
    std::optional<PixelRect> changed;
    bool operator==(const Drawn&) const = default;
};

class Canvas final : public FramePacer::Canvas {
public:
    void draw(const Screen& screen, Colors, std::optional<PixelRect> changed) override
    {
        drawn.push_back({screen.at(0, 0), changed});
    }
    std::vector<Drawn> drawn;
};

// The pixel at (0, 0) identifies the frame in the record, and the second one stretches the changed
// area. By default both are the same pixel.
Screen screenWith(std::uint8_t first, int x = 0, int y = 0)
{
    Screen screen{};
    screen.at(0, 0) = first;
    screen.at(x, y) = first;
    return screen;
}

TEST(FramePacer, DrawsAtMostOnceARefreshAndOnlyWhatChanged)
{
    FramePacer frames(refresh);
    Canvas canvas;
    frames.present(screenWith(1), {}, 0, canvas);
    // The same again draws nothing; a change right after waits for the refresh.
    frames.present(screenWith(1), {}, 1000, canvas);
    frames.present(screenWith(2, 10, 5), {}, 2000, canvas);
    EXPECT_EQ(frames.nextShowMicros(), refresh);
    frames.showDue(refresh - 1, canvas);
    ASSERT_EQ(canvas.drawn.size(), 1u);
    frames.showDue(refresh, canvas);
    // Pixels (0, 0) and (10, 5) changed, so the area takes in columns 0 to 10 and rows 0 to 5: 11
    // by 6.
    EXPECT_EQ(canvas.drawn, (std::vector<Drawn>{{1, std::nullopt}, {2, PixelRect{0, 0, 11, 6}}}));
    // With no frame kept there is no next time, which is given as the largest value.
    EXPECT_EQ(frames.nextShowMicros(), INT64_MAX);
}

TEST(FramePacer, AFrameLikeTheOneShownCancelsTheOneKept)
{
    FramePacer frames(refresh);
    Canvas canvas;
    frames.present(screenWith(1), {}, 0, canvas);
    frames.present(screenWith(2), {}, 1000, canvas);
    EXPECT_TRUE(frames.hasPending());
    // The new frame is compared with the one on show, not with the one kept. As it matches, the
    // kept frame is out of date and must not appear later.
    frames.present(screenWith(1), {}, 2000, canvas);
    EXPECT_FALSE(frames.hasPending());
    frames.showDue(refresh, canvas);
    EXPECT_EQ(canvas.drawn.size(), 1u);
}

TEST(FramePacer, NewColoursOrALostPictureDrawAllOfIt)
{
    FramePacer frames(refresh);
    Canvas canvas;
    frames.present(screenWith(1), {}, 0, canvas);
    // The pixels are the same, but new colours affect all of them, so no partial area will do.
    // Exactly one refresh after the last draw counts as due.
    frames.present(screenWith(1), Colors{1, 0}, refresh, canvas);
    // No new frame is passed in, so the pacer must redraw from the picture it holds, still no
    // sooner than the next refresh.
    frames.redrawAll();
    EXPECT_EQ(frames.nextShowMicros(), 2 * refresh);
    frames.showDue(2 * refresh, canvas);
    // Kept before the picture was lost, drawn whole after.
    frames.present(screenWith(3, 1, 1), Colors{1, 0}, 2 * refresh + 1, canvas);
    frames.redrawAll();
    frames.showDue(3 * refresh, canvas);
    EXPECT_EQ(canvas.drawn, (std::vector<Drawn>{{1, std::nullopt}, {1, std::nullopt}, {1, std::nullopt},
                                                {3, std::nullopt}}));
    EXPECT_EQ(frames.shownColors(), (Colors{1, 0}));
}

TEST(FramePacer, ShowingAtOnceDrawsTheChangeWhetherDueOrNot)
{
    FramePacer frames(refresh);
    Canvas canvas;
    frames.present(screenWith(1), {}, 0, canvas);
    frames.present(screenWith(2), {}, 10, canvas);
    frames.showPending(20, canvas);  // the game is about to stand still
    // This draws even though nothing changed and no refresh has passed; the changed area is then
    // an empty rectangle, not a missing one, which would mean the whole picture.
    frames.showNow(screenWith(2), {}, 30, canvas);
    EXPECT_EQ(canvas.drawn, (std::vector<Drawn>{{1, std::nullopt}, {2, PixelRect{0, 0, 1, 1}}, {2, PixelRect{}}}));
}

}  // namespace
