#pragma once

#include <cstddef>

#include "machine/Host.h"
#include "machine/window/WindowOptions.h"

// The desktop's window host is built as a module of its own
// (velloquintarix-window.so), so that the game binary does not load SDL and
// the fifty libraries behind it unless a window opens. The game finds these
// functions in it by name; the module takes the machine's code from the
// binary that loads it.
extern "C" {

// The version of the game the module was built with: a module left from
// another version would not match the binary's classes.
const char* velloquintarix_window_module_version();

// A new host, or nullptr with the reason in error (cut to errorSize bytes,
// always terminated) when no window can be opened.
machine::Host* velloquintarix_create_window_host(const machine::window::WindowOptions* options, char* error,
                                                 std::size_t errorSize);

// Ends a host made by velloquintarix_create_window_host.
void velloquintarix_destroy_window_host(machine::Host* host);
}

namespace machine {

inline constexpr const char* windowModuleFile = "velloquintarix-window.so";
inline constexpr const char* moduleVersionName = "velloquintarix_window_module_version";
inline constexpr const char* createHostName = "velloquintarix_create_window_host";
inline constexpr const char* destroyHostName = "velloquintarix_destroy_window_host";

using ModuleVersionFunction = decltype(&velloquintarix_window_module_version);
using CreateHostFunction = decltype(&velloquintarix_create_window_host);
using DestroyHostFunction = decltype(&velloquintarix_destroy_window_host);

}  // namespace machine
