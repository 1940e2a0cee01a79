#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace machine {

// How the reading of one number ended.
enum class NumberError { None, InputPastEnd, Overflow };

struct NumberValue {
    NumberError error = NumberError::None;
    std::int16_t value = 0;
};

struct NumberField {
    NumberError error = NumberError::None;
    std::int16_t value = 0;
    std::size_t next = 0;  // where the following field is read from
};

// A field's text as a number: optional sign, digits, decimal point and an
// exponent with E or D, or the &H (hexadecimal) and &O or & (octal) forms as
// 16-bit patterns. Blanks, tabs and line feeds are ignored; reading stops at
// the first character that does not fit; no digits at all reads as 0. The
// value is rounded to the nearest integer, halves away from zero.
NumberValue numberFromText(std::string_view text);

// Bytes taken one at a time from the front: all that reading a field needs,
// so that a file is read only as far as its fields are taken.
class ByteSource {
public:
    // The byte at the front, or -1 at the end.
    virtual int peek() = 0;
    // Takes the byte at the front; only called when there is one.
    virtual void advance() = 0;

protected:
    ~ByteSource() = default;
};

// Reads the next field of a text file's bytes, with the separator after it.
// Byte 26 (Ctrl-Z) ends the file wherever it stands.
NumberValue readNumberField(ByteSource& bytes);

// The same for the field that begins at `position` of bytes in memory.
NumberField readNumberField(std::span<const std::uint8_t> bytes, std::size_t position);

}  // namespace machine
