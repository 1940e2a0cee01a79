#include "practice/store/PlayerFolder.h"

#include <cstdint>

#include "practice/names/SafeText.h"

namespace app {

namespace {


// Characters that show as nothing or as a blank, or turn the text around
// them: format controls (bidi overrides, zero-width joiners), the other
// default-ignorable ones, line separators and the spaces other than ' '. In
// a folder's name they would hide it or make it look like another's.
struct CodeRange {
    std::uint32_t first, last;
};
constexpr CodeRange unseenCharacters[] = {
    {0x00A0, 0x00A0},   {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},
    {0x1680, 0x1680},   {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x2000, 0x200F},   {0x2028, 0x202F},
    {0x205F, 0x206F},   {0x3000, 0x3000},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool unseen(std::uint32_t code)
{
    for (const CodeRange& range : unseenCharacters)
        if (code >= range.first && code <= range.last)
            return true;
    return false;
}

// The length of the UTF-8 sequence at text[i] when it is a well-formed
// character from U+00A0 up (printable: past the C1 controls) and, unless the
// naming is the first one's, not unseen; else 0.
std::size_t printableUtf8Length(std::string_view text, std::size_t i, FolderNaming naming)
{
    const Utf8Character character = utf8At(text, i);
    if (character.length == 0 || character.code < 0xa0)
        return 0;
    if (naming == FolderNaming::Current && unseen(character.code))
        return 0;
    return character.length;
}

}  // namespace

std::string playerFolderName(std::string_view player, FolderNaming naming)
{
    // Blanks at either end would not be seen, and a leading '-' reads as an option to a command.
    const std::size_t firstShown = naming == FolderNaming::Current ? player.find_first_not_of(' ') : 0;
    const std::size_t lastShown = naming == FolderNaming::Current ? player.find_last_not_of(' ') : player.size();
    return escapedNamePart(player, [&](std::string_view text, std::size_t i) -> std::size_t {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool atAnEnd = i < firstShown || i > lastShown || (naming == FolderNaming::Current && i == 0 && c == '-');
        if (plainNameByte(c) && !atAnEnd)
            return 1;
        return printableUtf8Length(text, i, naming);
    });
}

}  // namespace app
