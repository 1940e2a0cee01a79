/*
 * Pins down how text turns into signed 16-bit numbers, first for a single string and then for the
 * fields of a file held as bytes. Malformed text is no error: reading stops at the first character
 * that does not fit and keeps what came before, or 0 if that is nothing. The field reader takes a
 * position and returns the next one, so a caller walks a file by passing that back until the end
 * is reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/NumberReader.h"

namespace {

using machine::NumberError;
using namespace std::string_literals;

struct Text {
    std::int16_t value;
    const char* text;
};

TEST(NumberReaderTest, DecimalTextsRoundHalvesAwayFromZero)
{
    // Rounding must work on the written digits: 15.49999999999999999999 is 15, though the nearest
    // double is 15.5, which would give 16. Exponents may exceed an int, and a zero stays 0 under
    // any of the exponents here.
    const Text cases[] = {
        {0, ""}, {0, "+"}, {0, "-"}, {0, "."}, {0, "ABC"}, {0, "E5"},
        {42, "42"}, {42, "+42"}, {-42, "-42"}, {42, "0042"}, {7, "7X9"}, {1, "1.2.3"},
        {16, "15.5"}, {-16, "-15.5"}, {15, "15.49999999999999999999"}, {16, "15.50000000000000000001"},
        {1, "0.5"}, {1, ".5"}, {0, "0.4999"}, {0, ".05"}, {-1, "-.5"}, {0, "-0.4"},
        {1500, "1.5E3"}, {1500, "1.5e+3"}, {1500, "15D2"}, {1500, "1.5d3"}, {2, "15E-1"}, {0, "1E-99999999999"},
        {1, "1E"}, {1, "1E+"}, {100, "1E2X"}, {0, "0E99999"}, {0, "0.000000000000E400"},
        {32767, "32767"}, {-32768, "-32768"}, {32767, "32767.4"}, {-32768, "-32768.4"},
        {-32768, "-3.2768E4"}, {12, "1\t2"}, {12, "1\n2"},
    };
    for (const Text& c : cases) {
        auto read = machine::numberFromText(c.text);
        EXPECT_EQ(read.error, NumberError::None) << c.text;
        EXPECT_EQ(read.value, c.value) << c.text;
    }
}

TEST(NumberReaderTest, HexadecimalAndOctalReadAsSixteenBitPatterns)
{
    // &HC00F is 49167, which as a signed pattern is 49167 - 65536 = -16369. A bare & means octal,
    // so &10 is 8 and &78 stops at the 8, leaving 7.
    const Text cases[] = {
        {-16369, "&HC00F"}, {-16369, "&hc00f"}, {-1, "&HFFFF"}, {255, "&HFF"}, {255, "&H00000FF"}, {0, "&H"},
        {10, "&HAG"}, {8, "&O10"}, {8, "&o10"}, {8, "&10"}, {7, "&78"}, {-1, "&O177777"}, {0, "&"},
        {0, "-&H10"},  // a sign belongs to the decimal form only
    };
    for (const Text& c : cases) {
        auto read = machine::numberFromText(c.text);
        EXPECT_EQ(read.error, NumberError::None) << c.text;
        EXPECT_EQ(read.value, c.value) << c.text;
    }
    EXPECT_EQ(machine::numberFromText("-16369").value, machine::numberFromText("&HC00F").value);
}

TEST(NumberReaderTest, ValuesBeyondSixteenBitsOverflow)
{
    // The range is checked after rounding: 32767.5 becomes 32768 and overflows, while 32767.4
    // fits. The hexadecimal and octal forms go up to 65535, one below &H10000.
    for (const char* text : {"32768", "-32769", "32767.5", "-32768.5", "1E5", "100000", "1E99999999999999",
                             "&H10000", "&O200000", "&1000000"}) {
        EXPECT_EQ(machine::numberFromText(text).error, NumberError::Overflow) << text;
    }
}

// Every value the reader gives for a file, up to the end of the file.
std::vector<int> readAll(const std::string& file)
{
    std::vector<std::uint8_t> bytes(file.begin(), file.end());
    std::vector<int> values;
    std::size_t position = 0;
    for (;;) {
        auto field = machine::readNumberField(bytes, position);
        if (field.error == NumberError::InputPastEnd)
            return values;
        // 99999 lies outside the 16-bit range, so no value that was read can be mistaken for an
        // overflow.
        values.push_back(field.error == NumberError::Overflow ? 99999 : field.value);
        EXPECT_GT(field.next, position) << "no progress in " << file;
        // The expectation above only records a failure; without this return a reader stuck in
        // place would loop forever.
        if (field.next <= position)
            return values;
        position = field.next;
    }
}

TEST(NumberReaderTest, FieldsAndSeparators)
{
    struct Case {
        std::vector<int> values;
        std::string file;
    };
    // A doubled separator encloses an empty field that reads as 0, but one at the end of the file
    // opens no further field: "1,,2" gives 1, 0, 2 and "1," gives just 1. The s suffix keeps the
    // bytes 0, which would otherwise end the string.
    const Case cases[] = {
        {{}, ""},
        {{1, 0, 2}, "1,\r\n2"},
        {{1, 2, 3}, "1\r\n2\r\n3\r\n"},
        {{1, 2, 3}, "1,2,3"},
        {{1, 2, 3}, "1 , 2 ,3"},
        {{1, 2, 3}, "  1   2\t\r\n3"},      // the tab is part of the field and ignored
        {{1, 2}, "1 \r\n2"},
        {{1, 0, 2}, "1,,2"},
        {{1, 0, 2}, "1\r\n\r\n2"},
        {{1, 2}, "1\r2"},
        {{12}, "1\n2"},                     // a line feed does not end a field
        {{1}, "1,"},
        {{1}, "1, "},                       // blanks before the end are no field
        {{1}, "1 "},
        {{12, 2}, "1\0002\000,\0002"s},     // bytes 0 are skipped
        {{1, 2}, "1,2\032,3"},              // Ctrl-Z ends the file
        {{}, "\032 5"},
        {{0, 5}, "ABC,5"},
        {{-16369, -16369}, "&HC00F,-16369"},
        {{99999, 5}, "70000,5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readAll(c.file), c.values) << testing::PrintToString(c.file);
}

TEST(NumberReaderTest, AFieldLongerThan255CharactersIsCutThere)
{
    // 254 zeros and a 7 make one field; the 8 after them begins the next.
    EXPECT_EQ(readAll(std::string(254, '0') + "78,9"), (std::vector<int>{7, 8, 9}));
    // The comma directly after the 255th character still counts as that field's separator, so no
    // empty field appears between 7 and 8.
    EXPECT_EQ(readAll(std::string(254, '0') + "7,8"), (std::vector<int>{7, 8}));
    // Ignored characters count toward the length as well.
    EXPECT_EQ(readAll(std::string(255, '\n') + "5"), (std::vector<int>{0, 5}));
}

TEST(NumberReaderTest, AFieldEndsBeforeTheRestIsRead)
{
    std::string file = "12,34 not numbers &&& 99999999";
    std::vector<std::uint8_t> bytes(file.begin(), file.end());
    auto first = machine::readNumberField(bytes, 0);
    auto second = machine::readNumberField(bytes, first.next);
    EXPECT_EQ(first.value, 12);
    EXPECT_EQ(second.value, 34);
    EXPECT_EQ(second.error, NumberError::None);
    // The blank that ended the second field has been consumed, and the oversized number further on
    // has not been looked at.
    EXPECT_EQ(file.substr(second.next), "not numbers &&& 99999999");
}

}  // namespace
