/*
 * Works out which folders may hold the data files, chooses one of them, and words the messages for
 * when that fails. The path of the running binary is the starting point for the candidates, whose
 * order decides the choice, and the same kind of list feeds the advice about a missing file.
 * Nothing is kept between calls; the file system is looked at but not changed, and an empty path
 * means that a place is not known.
 */
#include "app/DataFolder.h"

#include <string_view>
#include <system_error>
#include <utility>

#include "machine/FindFile.h"
#include "machine/UserMessage.h"

namespace app {

namespace {

// Where a build puts the data files it made, beside the binary.
const std::filesystem::path builtData = "data";

}  // namespace

std::vector<std::filesystem::path> foldersFromBinary(const std::filesystem::path& executable,
                                                     const std::vector<std::filesystem::path>& relativeToBinary,
                                                     const std::filesystem::path& configured)
{
    std::vector<std::filesystem::path> folders;
    if (!executable.empty()) {
        const std::filesystem::path binaryFolder = executable.parent_path();
        for (const auto& relative : relativeToBinary) {
            // Joined to the binary's folder, an empty path would name that folder itself.
            if (relative.empty())
                continue;
            // This works on the text alone, so the folder need not exist and links are not
            // followed: /opt/game/bin with ../share gives /opt/game/share.
            std::filesystem::path folder = (binaryFolder / relative).lexically_normal();
            // "bin/." comes out as "bin/"; the folder is named without the separator.
            if (!folder.has_filename() && folder.has_parent_path())
                folder = folder.parent_path();
            folders.push_back(folder);
        }
    }
    if (!configured.empty())
        folders.push_back(configured);
    return folders;
}

std::vector<std::filesystem::path> dataFolderCandidates(const std::filesystem::path& executable,
                                                        const std::filesystem::path& dataFromBinary,
                                                        const std::filesystem::path& installedData)
{
    std::vector<std::filesystem::path> candidates{"."};
    // The configured folder is left empty here because installedData has to come after the build's
    // own folder.
    for (auto& folder : foldersFromBinary(executable, {dataFromBinary}, {}))
        candidates.push_back(std::move(folder));
    // Beside an installed binary there is none, and no message names it.
    std::error_code error;
    if (!executable.empty() && std::filesystem::is_directory(executable.parent_path() / builtData, error))
        candidates.push_back(executable.parent_path() / builtData);
    if (!installedData.empty())
        candidates.push_back(installedData);
    return candidates;
}

std::filesystem::path chooseDataFolder(const std::vector<std::filesystem::path>& candidates)
{
    for (const auto& folder : candidates)
        if (machine::findFileIgnoringCase(folder, "IMAGES.DAT"))
            return folder;
    // Only an empty list gets "."; dataFolderCandidates() always puts at least that one in.
    return candidates.empty() ? std::filesystem::path(".") : candidates.front();
}

std::string dataOptionProblem(const std::filesystem::path& folder)
{
    std::error_code error;
    // With an error code a missing folder does not throw but comes back as a status. Links are
    // followed, so a link to a folder will do.
    const auto status = std::filesystem::status(folder, error);
    if (std::filesystem::is_directory(status))
        return {};
    const std::string named = "--data " + folder.string() + ": ";
    if (!std::filesystem::exists(status))
        return named + "no such folder";
    return named + "not a folder";
}

std::string missingFileAdvice(const std::vector<std::filesystem::path>& searched)
{
    if (searched.size() < 2)
        return "name the folder that holds the data files with --data DIR";
    std::string advice = "looked for the data files in ";
    for (std::size_t i = 0; i < searched.size(); ++i)
        advice += (i ? ", " : "") + machine::shownPath(searched[i]);
    return advice + "; name the folder that holds them with --data DIR";
}

// Without /proc, a relative argv0 is completed from the current folder, so call this before
// anything changes that folder.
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
