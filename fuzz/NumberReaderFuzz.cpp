// Any bytes as IMAGES.DAT: every field reads as a value or ends in "Input past
// end" or "Overflow", never in a crash, and every read moves on, so the game's
// fixed count of reads always comes to an end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "machine/NumberReader.h"

namespace {
constexpr int integersOfImagesDat = 154 + 154 + 186 + 71 + 136 + 2223;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> bytes(data, size);
    std::size_t position = 0;
    for (int i = 0; i < integersOfImagesDat; ++i) {
        machine::NumberField field = machine::readNumberField(bytes, position);
        if (field.error != machine::NumberError::None)
            break;
        if (field.next <= position || field.next > size)
            std::abort();
        position = field.next;
    }
    machine::numberFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
