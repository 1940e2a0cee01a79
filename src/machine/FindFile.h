#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace machine {

// The game names its files in upper case; they may be stored in any case.
// An exact match wins; among other matches the first in name order, so the
// choice does not depend on the order the folder lists them in. Only regular
// files count; nullopt when the folder has none of that name or cannot be read.
std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder, std::string_view name);

}  // namespace machine
