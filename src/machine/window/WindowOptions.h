#pragma once

namespace machine::window {

// What the player chose for the window on the command line or the page.
struct WindowOptions {
    bool fullscreen = false;
    int scale = 0;    // window size in multiples of 320x240; 0: the largest that fits the desktop
    int volume = 30;  // 0..100 of the tone's loudest level; the old beeper is loud in headphones
    bool mute = false;
};

// The window's size in multiples of 320x240 on a desktop whose usable area
// is width x height (0 by 0 when unknown): the scale asked for when the
// window fits there with room for its title bar, else the largest that does
// (at least 1); for 0, the largest that leaves a tenth of the area free.
int windowScaleFor(int requested, int width, int height);

// Room left above the picture for a window manager's title bar.
inline constexpr int titleBarAllowance = 48;

// The tone synthesiser's amplitude for the options: at full volume the
// square wave peaks at half the device's range; muted, 0.
float toneAmplitude(const WindowOptions& options);

}  // namespace machine::window
