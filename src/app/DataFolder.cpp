#include "app/DataFolder.h"

#include <string_view>
#include <system_error>

#include "machine/FindFile.h"

namespace app {

std::vector<std::filesystem::path> dataFolderCandidates(const std::filesystem::path& executable,
                                                        const std::filesystem::path& dataFromBinary,
                                                        const std::filesystem::path& installedData)
{
    std::vector<std::filesystem::path> candidates{"."};
    if (!executable.empty()) {
        const std::filesystem::path binaryFolder = executable.parent_path();
        candidates.push_back(binaryFolder / "data");
        if (!dataFromBinary.empty())
            candidates.push_back((binaryFolder / dataFromBinary).lexically_normal());
    }
    if (!installedData.empty())
        candidates.push_back(installedData);
    return candidates;
}

std::filesystem::path chooseDataFolder(const std::vector<std::filesystem::path>& candidates)
{
    for (const auto& folder : candidates)
        if (machine::findFileIgnoringCase(folder, "IMAGES.DAT"))
            return folder;
    return candidates.empty() ? std::filesystem::path(".") : candidates.front();
}

std::filesystem::path runningExecutable(const char* argv0)
{
    std::error_code error;
    // Linux says where the binary is, whatever the command line was.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self;
    // Elsewhere a name with a folder in it will do; a bare name came from PATH.
    if (argv0 && std::string_view(argv0).find('/') != std::string_view::npos)
        return std::filesystem::absolute(argv0, error);
    return {};
}

}  // namespace app
