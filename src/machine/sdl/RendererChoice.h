#pragma once

#include <filesystem>

namespace machine::sdl {

// Picks how the window draws, before SDL starts: with the GPU through SDL's
// accelerated renderer where the system has one, else with SDL's own
// software renderer. Without a GPU, OpenGL is a software rasteriser that
// takes four times the memory and twice the time a frame for our small
// screen. Only Linux is asked: elsewhere SDL's drivers sit on the system's
// own graphics stack. SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the
// environment still decide when set.
void chooseRenderer();

// Whether a device folder (/dev) holds a GPU's device node.
bool gpuDeviceIn(const std::filesystem::path& devices);

}  // namespace machine::sdl
