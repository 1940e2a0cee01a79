#include "machine/sdl/RendererChoice.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace machine::sdl {

bool gpuDeviceIn(const std::filesystem::path& devices)
{
    // A GPU shows as a DRM device node; the proprietary NVIDIA driver's also
    // as nvidiactl.
    std::error_code error;
    if (std::filesystem::exists(devices / "nvidiactl", error))
        return true;
    for (std::filesystem::directory_iterator it(devices / "dri", error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD"))
            return true;
    }
    return false;
}

void chooseRenderer()
{
#if defined(__linux__)
    if (gpuDeviceIn("/dev"))
        return;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // The window's surface goes straight to the display (shared memory on
    // X11) rather than through an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#endif
}

}  // namespace machine::sdl
