/*
 * Gathers the paths a run reads: first the data files that exist in the folder, whatever the case
 * of their names, then the user's files; data files not found are left out.
 */
#include "app/RunInputs.h"

#include "flow/DataFiles.h"
#include "machine/FindFile.h"

namespace app {

std::vector<std::filesystem::path> runInputs(const std::filesystem::path& dataFolder,
                                             const std::vector<std::string>& userFiles)
{
    std::vector<std::filesystem::path> inputs;
    for (std::string_view name : flow::dataFileNames)
        if (auto file = machine::findFileIgnoringCase(dataFolder, name))
            inputs.push_back(*file);
    for (const std::string& file : userFiles)
        if (file != "-")
            inputs.emplace_back(file);
    return inputs;
}

}  // namespace app
