// Any bytes as a picture file: it loads or ends in "Bad file mode" or "Input
// past end", never in a crash or a write outside the screen, and every pixel
// it leaves is a colour index 0..3.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "machine/PictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto screen = std::make_unique<machine::Screen>();
    machine::PictureError error = machine::applyPicture(std::span<const std::uint8_t>(data, size), *screen);
    if (size == 0 || data[0] != machine::picture::marker) {
        if (error == machine::PictureError::None)
            std::abort();
    }
    for (std::uint8_t pixel : screen->pixels) {
        if (pixel > 3)
            std::abort();
    }
    return 0;
}
