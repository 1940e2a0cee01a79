// A window module left from another version of the game: the loader must
// refuse it before it makes anything.
#include "machine/window/WindowModule.h"

const char* velloquintarix_window_module_version()
{
    return "0.0.0-other";
}

machine::Host* velloquintarix_create_window_host(const machine::window::WindowOptions*, char* error, std::size_t errorSize)
{
    if (errorSize > 0)
        error[0] = '\0';
    return nullptr;
}

void velloquintarix_destroy_window_host(machine::Host*) {}
