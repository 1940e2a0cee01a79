#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/journal/JournalFormat.h"

namespace machine::journal {

// The hash of each named file in the folder (found as the Machine finds its
// files), for the journal's header; a file that is not there has none.
std::vector<JournalHeader::DataFile> hashDataFiles(const std::filesystem::path& folder,
                                                   std::span<const std::string_view> names);

// Why the folder's data files are not the ones the journal was recorded with
// (the first that differs or is missing, or a name that is none of the
// game's files); nullopt when they all are. Each file is read once.
std::optional<std::string> dataFilesDiffer(const JournalHeader& header, const std::filesystem::path& folder,
                                           std::span<const std::string_view> names);

}  // namespace machine::journal
