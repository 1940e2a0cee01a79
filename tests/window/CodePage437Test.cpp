/*
 * Spells code points from U+0080 up in UTF-8, converts them with iconv and compares
 * codePage437Byte with the answer, so the table is held to the C library and not to a second copy
 * of itself.
 */
#include "machine/window/CodePage437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

namespace {

using machine::window::codePage437Byte;

// Has no one-byte form, so c must be 0x80 or more. U+00E9 gives 0xC0 | 3 and then 0x80 | 0x29, the
// bytes C3 A9.
std::string utf8Of(char32_t c)
{
    std::string s;
    if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    return s + static_cast<char>(0x80 | (c & 0x3F));
}

// The table against the C library's own converter, for every character
// above ASCII: the two give the same byte, or both none.
TEST(CodePage437, EveryCharacterAboveAsciiAsTheCLibraryConvertsIt)
{
    iconv_t convert = iconv_open("CP437", "UTF-8");
    ASSERT_NE(convert, reinterpret_cast<iconv_t>(-1)) << "this C library has no CP437";
    int converted = 0;
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        std::string in = utf8Of(c);
        char* inPtr = in.data();
        size_t inLeft = in.size();
        char out = 0;
        char* outPtr = &out;
        size_t outLeft = 1;
        // Puts the converter back in its initial state, so that a character that failed leaves
        // nothing behind for the next.
        iconv(convert, nullptr, nullptr, nullptr, nullptr);
        // A result above 0 counts characters replaced by a near match; those are taken as having
        // no byte.
        const bool ok = iconv(convert, &inPtr, &inLeft, &outPtr, &outLeft) == 0 && outLeft == 0 && inLeft == 0;
        const std::optional<char> expected = ok ? std::optional<char>(out) : std::nullopt;
        ASSERT_EQ(codePage437Byte(c), expected) << "U+" << std::hex << static_cast<unsigned>(c);
        converted += ok;
    }
    iconv_close(convert);
    EXPECT_EQ(converted, 128);
    EXPECT_EQ(codePage437Byte(U'A'), std::nullopt) << "ASCII is not the table's";
}

}  // namespace
