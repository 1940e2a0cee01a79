#pragma once

// The page's side of the web host, in WebLibrary.js.

#include <cstdint>

extern "C" {

// Puts the rectangle of the 320x200 RGBA picture onto the page's screen canvas.
void vq_show(const std::uint8_t* rgba, int x, int y, int width, int height);
// Returns to the browser for up to the milliseconds given; vq_wake ends the
// sleep early (the game then finds out why).
void vq_sleep(double millis);
void vq_wake();
// A square wave of 1193180 / divider Hz, starting delayMillis from now (at
// the end of the previous tone when follows is set), for durationMillis.
void vq_tone_start(int divider, double delayMillis, double durationMillis, int follows, double startMicros);
void vq_tone_stop();
// No tone can come before a key or a tap (a pause, the practice view): the
// sound rests now, and the next key or tap wakes it before its tone.
void vq_audio_rest();
// The practice log's text, as the game has written it since the last call,
// for the page to keep.
void vq_practice_write(const char* text);
// The player the page's choice names, as a string of malloc's for free.
char* vq_practice_player();
// A line under the screen ("" for none).
void vq_status(const char* text);
void vq_toggle_fullscreen();
// The tone's loudest level, 0 for silence.
void vq_set_gain(double amplitude);
// What the page's address asked for, for the page's controls.
void vq_page_options(int volume, int mute, int testProbe);
// The program has ended; message, when not empty, says why.
void vq_ended(int exitStatus, const char* message);
// For the test driver (only with ?test=1): the screen as colour indices.
void vq_test_screen(const std::uint8_t* indices, int background, int palette);
}
