#include "machine/Font.h"

namespace machine {

// Placeholder until the drawn font lands: every printable character is a hollow box.
const FontGlyph& fontGlyph(unsigned char code)
{
    static const FontGlyph blank{};
    static const FontGlyph box{0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};
    return code > 32 && code < 127 ? box : blank;
}

}  // namespace machine
