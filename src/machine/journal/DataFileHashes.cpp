/*
 * Hashes data files for a journal's header and later checks a folder against such a header. Both
 * uses go through hashDataFiles, so a file without a hash means the same when recording and when
 * comparing.
 */
#include "machine/journal/DataFileHashes.h"

#include <algorithm>
#include <fstream>

#include "machine/FindFile.h"
#include "machine/Fnv1a.h"
#include "machine/UserMessage.h"

namespace machine::journal {

namespace {

std::optional<std::uint64_t> hashOfFile(const std::filesystem::path& folder, std::string_view name)
{
    auto path = findFileIgnoringCase(folder, name);
    if (!path)
        return std::nullopt;
    // A file that is found but cannot be opened counts as missing too.
    std::ifstream in(*path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::uint64_t hash = fnv1aBasis;
    char block[65536];
    // The last, short read fails the stream but still delivers bytes, which gcount reports: 70000
    // bytes come as 65536 and then 4464. An empty file skips the loop and keeps the basis as its
    // hash.
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            hash = fnv1aStep(hash, static_cast<std::uint8_t>(block[i]));
    }
    return hash;
}

}  // namespace

std::vector<JournalHeader::DataFile> hashDataFiles(const std::filesystem::path& folder,
                                                   std::span<const std::string_view> names)
{
    std::vector<JournalHeader::DataFile> files;
    for (std::string_view name : names)
        files.push_back({std::string(name), hashOfFile(folder, name)});
    return files;
}

std::optional<std::string> dataFilesDiffer(const JournalHeader& header, const std::filesystem::path& folder,
                                           std::span<const std::string_view> names)
{
    // Has to run before the comparison below, which dereferences the result of find_if unchecked:
    // here each recorded name is shown to be in names, and so in present.
    for (const JournalHeader::DataFile& recorded : header.dataFiles)
        if (std::find(names.begin(), names.end(), recorded.name) == names.end())
            return recorded.name + " is none of the game's data files";
    const std::vector<JournalHeader::DataFile> present = hashDataFiles(folder, names);
    for (const JournalHeader::DataFile& recorded : header.dataFiles) {
        const std::optional<std::uint64_t> here =
            std::find_if(present.begin(), present.end(), [&](const auto& file) { return file.name == recorded.name; })
                ->hash;
        // Two empty optionals are equal, so a file missing both then and now is no difference.
        if (here == recorded.hash)
            continue;
        if (!recorded.hash)
            return recorded.name + " was missing when the journal was recorded, and is there now";
        if (!here)
            return recorded.name + " is not in " + shownPath(folder);
        return recorded.name + " is not the one the journal was recorded with";
    }
    return std::nullopt;
}

}  // namespace machine::journal
