/*
 * Finds the window module on disk, loads it at run time and wraps the host it creates in an owning
 * pointer. The steps depend on each other: the file is found, its three functions are looked up,
 * the version is compared, and only then is the host created. Each failure leaves as a
 * std::runtime_error whose text names the cause.
 */
#include "app/WindowHostLoader.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "app/DataFolder.h"
#include "machine/window/WindowModule.h"

namespace app {

namespace {

std::filesystem::path findModule(const std::vector<std::filesystem::path>& folders)
{
    for (const auto& folder : folders) {
        // With an error_code, a missing or unreadable folder counts as no match instead of
        // throwing, and the search goes on.
        std::error_code error;
        const std::filesystem::path file = folder / machine::windowModuleFile;
        if (std::filesystem::is_regular_file(file, error))
            return file;
    }
    std::string searched;
    for (const auto& folder : folders)
        searched += (searched.empty() ? "" : ", ") + folder.string();
    throw std::runtime_error(std::string("cannot open a window: ") + machine::windowModuleFile +
                             " is in none of these folders: " + (searched.empty() ? "(none)" : searched));
}

// The caller names Function, and nothing checks it against the symbol's real signature, so type
// and name must be changed together.
template <typename Function>
Function lookUp(void* module, const std::filesystem::path& file, const char* name)
{
    void* found = dlsym(module, name);
    if (!found)
        throw std::runtime_error(file.string() + " is not the game's window module: it has no " + name);
    return reinterpret_cast<Function>(found);
}

}  // namespace

std::vector<std::filesystem::path> windowModuleCandidates(const std::filesystem::path& executable,
                                                          const std::filesystem::path& moduleFromBinary,
                                                          const std::filesystem::path& installedModules)
{
    return foldersFromBinary(executable, {".", moduleFromBinary}, installedModules);
}

WindowHost openWindowHost(const std::vector<std::filesystem::path>& folders, const machine::window::WindowOptions& options)
{
    const std::filesystem::path file = findModule(folders);
    // The module stays loaded to the end of the run, whatever happens here:
    // the host's code, and the threads SDL starts, live in it.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        throw std::runtime_error("cannot load the window module: " + std::string(dlerror()));
    const auto version = lookUp<machine::ModuleVersionFunction>(module, file, machine::moduleVersionName);
    const auto create = lookUp<machine::CreateHostFunction>(module, file, machine::createHostName);
    const auto destroy = lookUp<machine::DestroyHostFunction>(module, file, machine::destroyHostName);
    // Compared as text, and before create, because both sides must agree on the layout of the
    // options and the host.
    if (std::string_view(version()) != VQ_VERSION)
        throw std::runtime_error(file.string() + " belongs to version " + version() + " of the game, not to " +
                                 VQ_VERSION);
    // Starts empty, so a nonzero first character after a failed create means that the module gave
    // a reason.
    char error[512] = "";
    machine::Host* host = create(&options, error, sizeof error);
    if (!host)
        throw std::runtime_error(error[0] ? error : "the window module could not open a window");
    // The module's own function is the deleter, so the host is ended by the code that made it.
    return WindowHost(host, destroy);
}

}  // namespace app
