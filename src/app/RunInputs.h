#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// The files a run reads, which none of its outputs may replace: the data
// files found in the data folder and the files the user named to be read
// (a script, journals; "-" is standard input and no file).
std::vector<std::filesystem::path> runInputs(const std::filesystem::path& dataFolder,
                                             const std::vector<std::string>& userFiles);

}  // namespace app
