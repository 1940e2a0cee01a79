/*
 * Makes outside text fit for a terminal, a CSV cell or a file name. utf8At is the decoder beneath
 * shownText, displayWidth and fileNamePart: on a length of 0 they deal with a single byte and go
 * on, so broken input cannot stall a loop. displayWidth and padded expect text that has already
 * been through shownText, since they count columns and escape nothing. escapedNamePart does the
 * escaping and cutting of names, with the caller deciding what stays, and freshFile keeps the
 * files of one run apart.
 */
#include "practice/names/SafeText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "machine/Fnv1a.h"

namespace app {

namespace {

// Both ends belong to the range. The tables must stay sorted and free of overlaps, as within
// searches them by halving.
struct Range {
    char32_t first, last;
};

// The marks that combine with the character before: no column of their own.
constexpr Range combining[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0E31, 0x0E31},
    {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1160, 0x11FF}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x20D0, 0x20FF}, {0x302A, 0x302F}, {0x3099, 0x309A}, {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0100, 0xE01EF},
};

// East Asian wide and full-width characters, and the emoji shown wide.
constexpr Range wide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x3029},   {0x3030, 0x303E},   {0x3041, 0x3098},   {0x309B, 0xA4CF},   {0xA960, 0xA97F},
    {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004},
    {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F251}, {0x1F300, 0x1F3FA},
    {0x1F400, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Finds the first range that does not end before code, then checks that it has begun. For 0x05C0
// in combining that is {0x05C1, 0x05C2}, which begins too late, so the answer is false.
template <std::size_t N>
bool within(const Range (&ranges)[N], char32_t code)
{
    const Range* end = ranges + N;
    const Range* at = std::lower_bound(ranges, end, code, [](const Range& r, char32_t c) { return r.last < c; });
    return at != end && at->first <= code;
}

// Characters that act on a terminal or a line, or that XML refuses.
bool escaped(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0x2028 || code == 0x2029 ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF ||
           code == 0xFFFE || code == 0xFFFF;
}

// Room for a cut name, '~' and 16 hexadecimal digits within 255 bytes.
constexpr std::size_t longestFilePart = 200;

// Takes an optional '-', digits, and a '.' only with digits after it: "-3.5" is a number, while
// "-", ".5", "5.", "+5" and "1e3" are not.
bool isNumber(std::string_view cell)
{
    std::size_t i = !cell.empty() && cell[0] == '-' ? 1 : 0;
    const std::size_t digitsFrom = i;
    while (i < cell.size() && cell[i] >= '0' && cell[i] <= '9')
        ++i;
    if (i == digitsFrom)
        return false;
    if (i < cell.size() && cell[i] == '.') {
        const std::size_t fractionFrom = ++i;
        while (i < cell.size() && cell[i] >= '0' && cell[i] <= '9')
            ++i;
        if (i == fractionFrom)
            return false;
    }
    return i == cell.size();
}

}  // namespace

// i must be less than text.size(), as the lead byte is read without a check.
Utf8Character utf8At(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    // 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only start overlong forms, and
    // leads above 0xF4 would pass 0x10FFFF; all of them fall through to length 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return {};
    }
    if (i + length > text.size())
        return {};
    // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 0x29 = 0xE9.
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u)
            return {};
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // Indexed by length, the smallest code that needs that many bytes. E0 80 AF decodes to 0x2F,
    // below 0x800, and is refused as overlong.
    constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < shortest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return {};
    return {code, length};
}

std::string shownText(std::string_view text)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character c = utf8At(text, i);
        char escape[12];
        // Only one byte is passed over, so a whole character right after a stray byte is still
        // read as itself.
        if (c.length == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(text[i]));
            shown += escape;
            ++i;
            continue;
        }
        if (!escaped(c.code))
            shown.append(text.substr(i, c.length));
        else if (c.code < 0x80)
            shown += (std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(c.code)), escape);
        else
            shown += (std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c.code)), escape);
        i += c.length;
    }
    return shown;
}

std::size_t displayWidth(std::string_view shown)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < shown.size();) {
        const Utf8Character c = utf8At(shown, i);
        if (c.length == 0) {
            ++width;  // not shown text: counted as a byte
            ++i;
            continue;
        }
        // An e, the combining U+0301 and the wide U+4E2D take 1 + 0 + 2 = 3 columns.
        width += within(combining, c.code) ? 0 : within(wide, c.code) ? 2 : 1;
        i += c.length;
    }
    return width;
}

std::string padded(std::string_view shown, std::size_t width, bool rightAligned)
{
    // Counted in columns, not bytes, so that names with accents or wide characters line up. Text
    // wider than width comes back uncut, and the comparison keeps the unsigned subtraction from
    // wrapping.
    const std::size_t has = displayWidth(shown);
    const std::string fill(has < width ? width - has : 0, ' ');
    return rightAligned ? fill + std::string(shown) : std::string(shown) + fill;
}

std::string csvCell(std::string_view cell)
{
    std::string text;
    // isNumber lets "-5" through unchanged, while "-5+A1" gets the mark. It is added before the
    // test for quoting, so it ends up inside the quotes: =SUM(1,2) becomes "'=SUM(1,2)".
    if (!cell.empty() && std::string_view("=+-@\t\r").find(cell[0]) != std::string_view::npos && !isNumber(cell))
        text = '\'';
    text += cell;
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

std::string joinedList(const std::vector<std::string>& items)
{
    std::string list;
    for (const std::string& item : items)
        list += (list.empty() ? "" : std::string(listSeparator)) + item;
    return list;
}

bool plainNameByte(unsigned char c)
{
    // The ranges are spelled out, so the locale has no say in which bytes count as letters.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '_';
}

std::string escapedNamePart(std::string_view name,
                            const std::function<std::size_t(std::string_view name, std::size_t at)>& keptLength)
{
    std::string part;
    std::size_t cutAt = std::string::npos;  // the last character boundary within the longest part
    for (std::size_t i = 0; i < name.size();) {
        // Taken before a character is added, so the cut never splits a character or a %XX. If part
        // holds 199 bytes and a three-byte character follows, part grows to 202 and cutAt stays
        // 199. The first pass sets it to 0, so npos never reaches substr.
        if (part.size() <= longestFilePart)
            cutAt = part.size();
        if (const std::size_t length = keptLength(name, i); length > 0) {
            part.append(name.substr(i, length));
            i += length;
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(name[i]));
            part += escape;
            ++i;
        }
    }
    // The hash covers the whole name, not just what was cut, so long names with the same beginning
    // still get different hashes, barring a collision. At most 200 + 17 = 217 bytes come out.
    if (part.size() > longestFilePart) {
        char hash[20];
        std::uint64_t h = machine::fnv1aBasis;
        for (char c : name)
            h = machine::fnv1aStep(h, static_cast<std::uint8_t>(c));
        std::snprintf(hash, sizeof hash, "~%016llx", static_cast<unsigned long long>(h));
        part = part.substr(0, cutAt) + hash;
    }
    // A lone '%' is no escape, so the empty name has a part no other name has.
    return part.empty() ? "%" : part;
}

std::string fileNamePart(std::string_view name)
{
    return escapedNamePart(name, [](std::string_view text, std::size_t i) -> std::size_t {
        // Dots and slashes are not plain, so ".." becomes "%2E%2E" and "a/b" becomes "a%2Fb".
        if (plainNameByte(static_cast<unsigned char>(text[i])))
            return 1;
        const Utf8Character character = utf8At(text, i);
        // An invalid byte has length 0 and the C1 controls lie below 0xA0, so both are escaped
        // byte by byte: U+0085 gives %C2%85.
        return character.length > 1 && character.code >= 0xA0 ? character.length : 0;
    });
}

std::filesystem::path freshFile(const std::filesystem::path& wanted, std::vector<std::filesystem::path>& written)
{
    const auto taken = [&](const std::filesystem::path& file) {
        return std::any_of(written.begin(), written.end(), [&](const std::filesystem::path& before) {
            std::error_code error;
            // equivalent asks the file system and gives false on an error, as when a file does not
            // exist. Another spelling is therefore noticed only once the earlier file is on disk,
            // so each file must be created before the next call.
            return before == file || std::filesystem::equivalent(before, file, error);
        });
    };
    std::filesystem::path file = wanted;
    // Each try is built from wanted, giving Ann-2.csv and then Ann-3.csv, not Ann-2-3.csv. Only
    // written is consulted, so a file left by an earlier run does not count as taken.
    for (int n = 2; taken(file); ++n)
        file = wanted.parent_path() / (wanted.stem().string() + '-' + std::to_string(n) + wanted.extension().string());
    written.push_back(file);
    return file;
}

}  // namespace app
