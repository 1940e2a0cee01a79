/*
 * Walks the folder once, returning at once on an exact name and otherwise keeping the
 * lowest-sorting match in another case.
 */
#include "machine/FindFile.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace machine {

namespace {

bool sameNameIgnoringCase(std::string_view a, std::string_view b)
{
    // Folds only A to Z, whatever the locale; other bytes must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder, std::string_view name)
{
    std::optional<std::filesystem::path> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string entryName = it->path().filename().string();
        // Separate from the loop's error, so that one entry that cannot be examined is passed over
        // without ending the search.
        std::error_code notAFile;
        if (!sameNameIgnoringCase(entryName, name) || !it->is_regular_file(notAFile))
            continue;
        if (entryName == name)
            return it->path();
        // Of Data.txt and DATA.txt, the second is kept, as 'A' sorts before 'a'.
        if (!found || it->path().filename() < found->filename())
            found = it->path();
    }
    return found;
}

}  // namespace machine
