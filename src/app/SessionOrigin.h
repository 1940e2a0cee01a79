#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// What makes a session one of its own wherever it is saved, made once as it
// begins and written into its journal and its practice log alike: its id,
// the local date and a random part that no two devices share, and its start
// in UTC beside the local one.
struct SessionOrigin {
    std::string id;        // YYYYMMDD-XXXXXXXXXXXXXXXX, sixteen hex digits of chance
    std::string utcStart;  // YYYY-MM-DD HH:MM:SS.mmm
};

SessionOrigin newSessionOrigin(std::string_view localDate, std::int64_t timeOfDayAtStartMicros);

}  // namespace app
