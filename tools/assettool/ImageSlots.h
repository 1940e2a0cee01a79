#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "flow/RunRecords.h"

namespace assettool {

// The six images of IMAGES.DAT in the order the game reads them, each with the
// art source it is made from and its fixed number of integers.
struct ImageSlot {
    std::string_view name;
    std::string_view artFile;
    std::size_t words;
};

inline constexpr std::array<ImageSlot, 6> imageSlots = {{
    {"ship A", "ship-a.art", flow::shipImageWords},
    {"ship B", "ship-b.art", flow::shipImageWords},
    {"launcher", "launcher.art", flow::launcherImageWords},
    {"explosion", "explosion.art", flow::explosionImageWords},
    {"crash", "crash.art", flow::crashImageWords},
    {"ground", "ground.art", flow::groundImageWords},
}};

enum class Slot { ShipA, ShipB, Launcher, Explosion, Crash, Ground };

}  // namespace assettool
