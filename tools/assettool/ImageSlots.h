#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "play/GameRecords.h"

namespace assettool {

using Slot = play::StoredImage;

// The six images of IMAGES.DAT in the order the game reads them, each with the
// art source it is made from and its fixed number of integers.
struct ImageSlot {
    Slot slot;
    std::string_view name;
    std::string_view artFile;
    std::size_t words;
};

constexpr ImageSlot imageSlotOf(Slot slot)
{
    const std::size_t words = play::storedImageWords(slot);
    switch (slot) {
    case Slot::ShipA: return {slot, "ship A", "ship-a.art", words};
    case Slot::ShipB: return {slot, "ship B", "ship-b.art", words};
    case Slot::Launcher: return {slot, "launcher", "launcher.art", words};
    case Slot::Explosion: return {slot, "explosion", "explosion.art", words};
    case Slot::Crash: return {slot, "crash", "crash.art", words};
    case Slot::Ground: return {slot, "ground", "ground.art", words};
    }
    return {slot, "", "", 0};
}

inline constexpr std::array<ImageSlot, play::imagesFileOrder.size()> imageSlots = [] {
    std::array<ImageSlot, play::imagesFileOrder.size()> slots{};
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = imageSlotOf(play::imagesFileOrder[i]);
    return slots;
}();

// Where the slot's image stands in the file, and in arrays kept in its order.
constexpr std::size_t slotIndex(Slot slot)
{
    return static_cast<std::size_t>(std::find(play::imagesFileOrder.begin(), play::imagesFileOrder.end(), slot) -
                                    play::imagesFileOrder.begin());
}

}  // namespace assettool
