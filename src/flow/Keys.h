#pragma once

#include <string_view>

namespace flow {

// Ctrl-P, which opens the options menu from the title and the score screen.
inline constexpr std::string_view ctrlPKey{"\x10", 1};

}  // namespace flow
