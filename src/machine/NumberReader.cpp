#include "machine/NumberReader.h"

#include <algorithm>
#include <bit>
#include <string>

namespace machine {

namespace {

constexpr std::uint8_t ctrlZ = 26;
constexpr std::size_t maxFieldLength = 255;
// Far beyond any exponent that could matter, and far from overflowing.
constexpr std::int64_t exponentLimit = 100000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

int hexDigit(char c)
{
    if (isDigit(c))
        return c - '0';
    c = upper(c);
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

int octalDigit(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }

// Digits in base 16 or 8 as a 16-bit pattern; more than 16 bits overflow.
NumberValue patternFromDigits(std::string_view text, std::size_t pos, int base)
{
    std::uint32_t pattern = 0;
    for (; pos < text.size(); ++pos) {
        int digit = base == 16 ? hexDigit(text[pos]) : octalDigit(text[pos]);
        if (digit < 0)
            break;
        pattern = pattern * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
        if (pattern > 0xFFFF)
            return {NumberError::Overflow, 0};
    }
    return {NumberError::None, std::bit_cast<std::int16_t>(static_cast<std::uint16_t>(pattern))};
}

// A decimal number, worked out exactly from its digits so that rounding
// sees the true half: value = 0.D x 10^k for the significant digits D.
NumberValue decimalFromText(std::string_view text)
{
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';

    std::string digits;  // significant digits of the mantissa
    std::int64_t pointPlace = 0;  // digits of the mantissa before the point, less leading zeros
    for (; pos < text.size() && isDigit(text[pos]); ++pos) {
        if (digits.empty() && text[pos] == '0')
            continue;
        digits += text[pos];
        ++pointPlace;
    }
    if (pos < text.size() && text[pos] == '.') {
        for (++pos; pos < text.size() && isDigit(text[pos]); ++pos) {
            if (digits.empty() && text[pos] == '0') {
                --pointPlace;
                continue;
            }
            digits += text[pos];
        }
    }
    if (pos < text.size() && (upper(text[pos]) == 'E' || upper(text[pos]) == 'D')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            negativeExponent = text[pos++] == '-';
        std::int64_t exponent = 0;
        for (; pos < text.size() && isDigit(text[pos]); ++pos)
            exponent = std::min(exponent * 10 + (text[pos] - '0'), exponentLimit);
        pointPlace += negativeExponent ? -exponent : exponent;
    }

    if (digits.empty() || pointPlace < 0)
        return {NumberError::None, 0};  // zero, or below 0.1: rounds to 0
    // The first significant digit is not 0, so six integer digits are 100000 or more.
    if (pointPlace > 5)
        return {NumberError::Overflow, 0};
    std::int32_t magnitude = 0;
    for (std::int64_t i = 0; i < pointPlace; ++i)
        magnitude = magnitude * 10 + (i < static_cast<std::int64_t>(digits.size()) ? digits[i] - '0' : 0);
    // The fraction is at least one half exactly when its first digit is 5 or more.
    if (pointPlace < static_cast<std::int64_t>(digits.size()) && digits[pointPlace] >= '5')
        ++magnitude;
    std::int32_t value = negative ? -magnitude : magnitude;
    if (value < -32768 || value > 32767)
        return {NumberError::Overflow, 0};
    return {NumberError::None, static_cast<std::int16_t>(value)};
}

}  // namespace

NumberValue numberFromText(std::string_view text)
{
    std::string packed;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            packed += c;

    if (!packed.empty() && packed[0] == '&') {
        if (packed.size() > 1 && upper(packed[1]) == 'H')
            return patternFromDigits(packed, 2, 16);
        if (packed.size() > 1 && upper(packed[1]) == 'O')
            return patternFromDigits(packed, 2, 8);
        return patternFromDigits(packed, 1, 8);
    }
    return decimalFromText(packed);
}

NumberValue readNumberField(ByteSource& bytes)
{
    auto atEnd = [&] { return bytes.peek() < 0 || bytes.peek() == ctrlZ; };
    auto isByte = [&](char c) { return !atEnd() && bytes.peek() == static_cast<unsigned char>(c); };

    while (isByte(' '))
        bytes.advance();
    if (atEnd())
        return {NumberError::InputPastEnd, 0};

    std::string field;
    bool cut = false;
    while (!atEnd()) {
        auto b = static_cast<std::uint8_t>(bytes.peek());
        if (b == 0) {
            bytes.advance();
            continue;
        }
        if (b == ',' || b == ' ' || b == '\r')
            break;
        if (field.size() == maxFieldLength) {
            cut = true;  // the rest is the next field
            break;
        }
        field += static_cast<char>(b);
        bytes.advance();
    }

    if (!cut) {
        auto takeLineEnd = [&] {
            bytes.advance();
            if (isByte('\n'))
                bytes.advance();
        };
        if (isByte(',')) {
            bytes.advance();
        } else if (isByte(' ')) {
            while (isByte(' '))
                bytes.advance();
            if (isByte(','))
                bytes.advance();
            else if (isByte('\r'))
                takeLineEnd();
        } else if (isByte('\r')) {
            takeLineEnd();
        }
    }
    return numberFromText(field);
}

NumberField readNumberField(std::span<const std::uint8_t> bytes, std::size_t position)
{
    struct InMemory final : ByteSource {
        std::span<const std::uint8_t> bytes;
        std::size_t pos;
        InMemory(std::span<const std::uint8_t> b, std::size_t p) : bytes(b), pos(p) {}
        int peek() override { return pos < bytes.size() ? bytes[pos] : -1; }
        void advance() override { ++pos; }
    } source{bytes, position};
    NumberValue number = readNumberField(source);
    // A file that ends before its field leaves the position where it was.
    return {number.error, number.value, number.error == NumberError::InputPastEnd ? position : source.pos};
}

}  // namespace machine
