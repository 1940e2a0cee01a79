/*
 * Converts the parts of a journal to text and back, in one spelling for both recording and
 * reading. Most conversions come in pairs: a question's word, a frame check's name, a key token
 * and a hash each have one function that gives the text and one that parses it. headerText builds
 * the whole header from these pieces, and JournalReader takes it apart again. frameCheck condenses
 * a screen to the number a screen line holds. Nothing here keeps state, and the parsers answer
 * nullopt to text they do not accept.
 */
#include "machine/journal/JournalFormat.h"

#include <cstring>

#include "machine/ScreenHash.h"

namespace machine::journal {

namespace {

// Indexed by the value of Question, so the order must be the enum's. The words stand in recorded
// journals: changing one makes those unreadable.
constexpr std::array<std::string_view, questionCount> questionWords = {
    "time", "refresh", "stick", "button", "pump", "wait", "screen", "report", "tone",
};

constexpr std::array<std::string_view, frameChecks.size()> frameCheckNames = {"fnv1a", "words64"};

constexpr char hexDigits[] = "0123456789abcdef";

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A space would split the token and a backslash starts an escape, so these two are written as \x20
// and \x5c.
bool literalInToken(unsigned char c) { return c > ' ' && c < 0x7F && c != '\\'; }

}  // namespace

std::string_view questionWord(Question question) { return questionWords[static_cast<std::size_t>(question)]; }

std::optional<Question> questionOfWord(std::string_view word)
{
    for (std::size_t i = 0; i < questionWords.size(); ++i)
        if (questionWords[i] == word)
            return static_cast<Question>(i);
    return std::nullopt;
}

std::string_view frameCheckName(FrameCheck check) { return frameCheckNames[static_cast<std::size_t>(check)]; }

std::optional<FrameCheck> frameCheckOfName(std::string_view name)
{
    for (FrameCheck check : frameChecks)
        if (frameCheckName(check) == name)
            return check;
    return std::nullopt;
}

std::string headerText(const JournalHeader& header)
{
    // Each field puts its newline in front of itself, so one more at the end closes the last line.
    // An empty player, session or utcStart gets no line, because the reader refuses those lines
    // without a value.
    std::string text{magicLine};
    text += "\nprogram " + header.program;
    if (header.check)
        text += "\ncheck " + std::string(frameCheckName(*header.check));
    // The name as one token, so that any byte of it stays on its line.
    if (!header.player.empty()) {
        text += "\nplayer ";
        appendKeyToken(text, header.player);
    }
    if (!header.session.empty())
        text += "\nsession " + header.session;
    if (!header.utcStart.empty())
        text += "\nutc " + header.utcStart;
    text += "\ndate " + header.date;
    text += "\nstart " + std::to_string(header.timeOfDayAtStartMicros);
    for (const JournalHeader::DataFile& file : header.dataFiles) {
        text += "\ndata " + file.name + ' ';
        if (file.hash)
            appendHash(text, *file.hash);
        else
            text += "missing";
    }
    if (header.seed)
        text += "\nseed " + std::to_string(*header.seed);
    if (header.traced)
        text += "\ntraced";
    text += '\n';
    return text;
}

void appendKeyToken(std::string& line, std::string_view keyText)
{
    for (char c : keyText) {
        // Where char is signed, a byte such as 0xE9 would be negative and index hexDigits out of
        // range; as unsigned it gives \xe9.
        const auto byte = static_cast<unsigned char>(c);
        if (literalInToken(byte)) {
            line += c;
        } else {
            line += "\\x";
            line += hexDigits[byte >> 4];
            line += hexDigits[byte & 15];
        }
    }
}

std::optional<std::string> keyOfToken(std::string_view token)
{
    if (token.empty() || token == breakWord)
        return std::nullopt;
    std::string text;
    for (std::size_t i = 0; i < token.size(); ++i) {
        const auto byte = static_cast<unsigned char>(token[i]);
        if (byte != '\\') {
            if (!literalInToken(byte))
                return std::nullopt;
            text += token[i];
            continue;
        }
        // An escape takes four characters, so the backslash needs three after it. In a\x20 it
        // stands at 1 of 5 characters: 1 + 3 < 5 holds, and 2 * 16 + 0 gives the space.
        if (i + 3 >= token.size())
            return std::nullopt;
        const int high = hexValue(token[i + 2]), low = hexValue(token[i + 3]);
        if (token[i + 1] != 'x' || high < 0 || low < 0)
            return std::nullopt;
        text += static_cast<char>(high * 16 + low);
        i += 3;
    }
    return text;
}

std::uint64_t frameCheck(const Screen& screen, Colors colors, FrameCheck check)
{
    if (check == FrameCheck::Fnv1a)
        return screenHash(screen, colors);
    // The loop reads whole words, so a size that is no multiple of 8 would read past the pixels.
    static_assert(sizeof screen.pixels % 8 == 0);
    std::uint64_t hash = 0x243F6A8885A308D3ull;
    for (std::size_t i = 0; i < sizeof screen.pixels; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, screen.pixels.data() + i, sizeof word);
        // The multiplier is odd and the shift step can be undone, so two frames that differ in a
        // single word never get the same hash. Any change to these steps breaks the match with
        // recorded journals; another method needs its own FrameCheck.
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
        hash ^= hash >> 29;
    }
    hash = (hash ^ static_cast<std::uint64_t>(colors.background)) * 0x9E3779B97F4A7C15ull;
    hash = (hash ^ static_cast<std::uint64_t>(colors.palette)) * 0x9E3779B97F4A7C15ull;
    return hash ^ hash >> 29;
}

void appendHash(std::string& line, std::uint64_t hash)
{
    // From the top four bits down, leading zeros included: 31 becomes fourteen zeros and 1f.
    for (int shift = 60; shift >= 0; shift -= 4)
        line += hexDigits[(hash >> shift) & 15];
}

std::optional<std::uint64_t> hashOfText(std::string_view text)
{
    if (text.size() != 16)
        return std::nullopt;
    std::uint64_t hash = 0;
    for (char c : text) {
        const int value = hexValue(c);
        if (value < 0)
            return std::nullopt;
        hash = hash << 4 | static_cast<std::uint64_t>(value);
    }
    return hash;
}

}  // namespace machine::journal
