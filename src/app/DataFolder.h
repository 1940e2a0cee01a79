#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// Where the game looks for its data files when no --data names a folder, in
// this order: the current folder; the installed data folder found from where
// the binary is, so that an installed tree can be moved; the data/ folder
// beside the binary when there is one, where a build keeps the files it
// made, so that the game built runs from anywhere as the installed one does;
// the installed data folder that the build was configured for.
std::vector<std::filesystem::path> dataFolderCandidates(const std::filesystem::path& executable,
                                                        const std::filesystem::path& dataFromBinary,
                                                        const std::filesystem::path& installedData);

// The first candidate that holds IMAGES.DAT (in any case); the first
// candidate when none does, so that the game reports the missing file there.
std::filesystem::path chooseDataFolder(const std::vector<std::filesystem::path>& candidates);

// Why --data cannot name this folder ("" when it can): it does not exist, or
// it is no folder.
std::string dataOptionProblem(const std::filesystem::path& folder);

// What follows the name of a missing data file on standard error: the folders
// that were searched (all candidates, or only the one --data named) and how
// to name another.
std::string missingFileAdvice(const std::vector<std::filesystem::path>& searched);

// Folders found from where the binary is: each of relativeToBinary (empty
// ones left out) taken from the binary's folder, then the configured folder
// (left out when empty). Only the configured one when the binary's place is
// not known.
std::vector<std::filesystem::path> foldersFromBinary(const std::filesystem::path& executable,
                                                     const std::vector<std::filesystem::path>& relativeToBinary,
                                                     const std::filesystem::path& configured);

// This program's own file, or an empty path when the system does not say.
std::filesystem::path runningExecutable(const char* argv0);

}  // namespace app
