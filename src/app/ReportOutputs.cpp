/*
 * Checks the report's output paths before any work is done. namedOutputs() lists each file with
 * its option, and reportOutputsProblem() goes through that list twice: first for two entries that
 * are one file, then for folders that cannot hold them. The first problem found is returned, so a
 * clash hides a bad place.
 */
#include "app/ReportOutputs.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "practice/report/PracticeTables.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Each file the report writes by the option that names it, the tables of
// --csv-dir one by one.
std::vector<std::pair<std::string, fs::path>> namedOutputs(const ReportRequest& request)
{
    std::vector<std::pair<std::string, fs::path>> outputs;
    const std::pair<const std::optional<std::string>*, const char*> files[] = {
        {&request.chartFile, "--report-png"}, {&request.svgFile, "--report-svg"}, {&request.htmlFile, "--report-html"}};
    for (const auto& [file, option] : files)
        if (*file)
            outputs.emplace_back(option, **file);
    if (request.csvDir) {
        // Empty tallies are enough here, since only each table's kind is used, as its file name.
        std::vector<ReportTable> tables = playerTables(PlayerTally{}, request.options, ListCut::Whole);
        for (ReportTable& table : classTables(ClassTally{}, ListCut::Whole))
            tables.push_back(std::move(table));
        for (const ReportTable& table : tables)
            outputs.emplace_back("--csv-dir", fs::path(*request.csvDir) / (table.kind + ".csv"));
    }
    return outputs;
}

bool oneFile(const fs::path& a, const fs::path& b)
{
    // Comparing the normalized paths comes first because equivalent() cannot match files that do
    // not exist yet: "x/../a.png" and "a.png" are equal here. equivalent() then finds existing
    // files reached by different names, such as links.
    std::error_code error;
    if (fs::absolute(a, error).lexically_normal() == fs::absolute(b, error).lexically_normal())
        return true;
    return fs::equivalent(a, b, error);
}

}  // namespace

OutputsProblem reportOutputsProblem(const ReportRequest& request)
{
    const auto outputs = namedOutputs(request);
    for (std::size_t i = 0; i < outputs.size(); ++i)
        for (std::size_t j = i + 1; j < outputs.size(); ++j)
            if (oneFile(outputs[i].second, outputs[j].second))
                return {outputs[i].first + " and " + outputs[j].first + " name one file: " + outputs[j].second.string(), {}};
    std::error_code error;
    // A folder that does not exist yet passes; only an existing path of another type is refused.
    if (request.csvDir && fs::exists(*request.csvDir, error) && !fs::is_directory(*request.csvDir, error))
        return {{}, "--csv-dir " + *request.csvDir + ": not a folder"};
    for (const auto& [option, file] : outputs) {
        if (option == "--csv-dir")
            continue;  // its folder is made
        // A bare name such as "r.png" has an empty parent path, which stands for the current
        // folder.
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        const std::string named = option + " " + file.string() + ": ";
        if (!fs::exists(folder, error))
            return {{}, named + "no folder " + folder.string()};
        if (!fs::is_directory(folder, error))
            return {{}, named + folder.string() + " is not a folder"};
    }
    return {};
}

}  // namespace app
