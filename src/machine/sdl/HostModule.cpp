// The entry points of the window's module; see machine/window/WindowModule.h.
#include "machine/window/WindowModule.h"
#include "machine/sdl/SdlHost.h"

#include <cstdio>
#include <exception>

const char* velloquintarix_window_module_version()
{
    return VQ_VERSION;
}

machine::Host* velloquintarix_create_window_host(const machine::window::WindowOptions* options, char* error,
                                                 std::size_t errorSize)
{
    // The reason goes back as text, for the loader to tell the user.
    try {
        return new machine::sdl::SdlHost(*options);
    } catch (const std::exception& e) {
        if (errorSize > 0)
            std::snprintf(error, errorSize, "%s", e.what());
    }
    return nullptr;
}

void velloquintarix_destroy_window_host(machine::Host* host)
{
    delete host;
}
