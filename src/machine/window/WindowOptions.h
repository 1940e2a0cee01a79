#pragma once

namespace machine::window {

// What the player chose for the window on the command line or the page.
struct WindowOptions {
    bool fullscreen = false;
    int scale = 0;    // window size in multiples of 320x240; 0: the largest that fits the desktop
    int volume = 30;  // 0..100 of the tone's loudest level; the old beeper is loud in headphones
    bool mute = false;
};

// The tone synthesiser's amplitude for the options: at full volume the
// square wave peaks at half the device's range; muted, 0.
float toneAmplitude(const WindowOptions& options);

}  // namespace machine::window
