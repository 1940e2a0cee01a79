#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "machine/Host.h"
#include "machine/window/WindowOptions.h"

namespace app {

// The window's host, made by its module and ended by it.
using WindowHost = std::unique_ptr<machine::Host, void (*)(machine::Host*)>;

// The folders searched for the window's module, in this order: beside the
// binary (the build folder's layout); the installed module folder found from
// where the binary is, so that an installed tree can be moved; the installed
// module folder that the build was configured for. Never the current folder:
// code is loaded only from where the game was put.
std::vector<std::filesystem::path> windowModuleCandidates(const std::filesystem::path& executable,
                                                          const std::filesystem::path& moduleFromBinary,
                                                          const std::filesystem::path& installedModules);

// Loads the module from the first of the folders that has it and opens the
// window. Throws std::runtime_error saying what failed: no module, one that
// does not load or belongs to another version, or no window.
WindowHost openWindowHost(const std::vector<std::filesystem::path>& folders, const machine::window::WindowOptions& options);

}  // namespace app
