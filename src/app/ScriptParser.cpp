/*
 * Turns the text of a script into commands and errors, each with its line number. parseScript()
 * cuts the text into lines and hands each to a LineParser, which reads the command word and its
 * arguments and appends to the shared result. A bad line adds an error and parsing goes on, so one
 * pass can report several; a script whose waits add up to too long a time ends it early. Key names
 * are looked up by keyTextForName().
 */
#include "app/ScriptParser.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>
#include <utility>

#include "machine/ClockTime.h"
#include "machine/PcKeyTexts.h"

namespace app {
namespace {

using machine::microsPerSecond;
// The limit for a single wait. It also keeps the sums in parseSeconds() far below the range of 64
// bits.
constexpr std::int64_t longestWaitSeconds = 1000000;
// Far beyond any game, and far from where the script's clock would overflow.
constexpr std::int64_t longestScriptSeconds = 1000000000;
constexpr int largestStickCount = 65535;

// Keys without a character: code 0 and the PC scan code.
constexpr std::array<std::pair<std::string_view, int>, 10> scanCodeKeys{{
    {"up", machine::scanCode::up}, {"down", machine::scanCode::down}, {"left", machine::scanCode::left},
    {"right", machine::scanCode::right}, {"home", machine::scanCode::home}, {"end", machine::scanCode::end},
    {"pgup", machine::scanCode::pageUp}, {"pgdn", machine::scanCode::pageDown},
    {"ins", machine::scanCode::insert}, {"del", machine::scanCode::del},
}};
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> characterKeys{{
    {"space", " "}, {"enter", machine::keyText::enter}, {"esc", machine::keyText::escape},
    {"backspace", machine::keyText::backspace}, {"tab", machine::keyText::tab},
}};

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isPrintable(char c) { return c >= 32 && c <= 126; }

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    // The cast matters where char is signed: a byte above 127 would reach tolower as a negative
    // number, which is undefined.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Quotes a piece of the script for a message, with unprintable bytes escaped
// so that a damaged file cannot mess up the terminal.
std::string quoted(std::string_view text)
{
    // Counts bytes of the script, not of the message: an escaped byte takes four characters, as in
    // \x1B.
    constexpr std::size_t longest = 40;
    std::string out = "'";
    for (char c : text.substr(0, longest)) {
        if (isPrintable(c)) {
            out += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
            out += escape;
        }
    }
    if (text.size() > longest)
        out += "...";
    return out + "'";
}

std::string_view skipBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return text.substr(i);
}

// Splits off the first blank-separated token of text.
std::string_view takeToken(std::string_view& text)
{
    text = skipBlanks(text);
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    std::string_view token = text.substr(0, end);
    // The blanks after the token stay in the text. parseType() relies on this, as it removes one
    // separating blank and types the others.
    text = text.substr(end);
    return token;
}

// Seconds with an optional fraction ("2", "0.5", ".25"), to the microsecond.
std::optional<std::int64_t> parseSeconds(std::string_view text)
{
    // Works in whole numbers, so no binary fraction blurs the result. "1.2345678" gives whole 1
    // and fraction 234567; the seventh digit, 8, rounds that up, for 1234568 microseconds.
    std::int64_t whole = 0;
    std::size_t i = 0;
    bool anyDigit = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        whole = whole * 10 + (text[i] - '0');
        // Tested at each digit, so a long row of digits is refused before it can overflow.
        if (whole > longestWaitSeconds)
            return std::nullopt;
        anyDigit = true;
    }
    std::int64_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        std::int64_t scale = microsPerSecond;
        bool roundUp = false;
        bool firstDropped = true;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
            int digit = text[i] - '0';
            if (scale > 1) {
                scale /= 10;
                fraction += digit * scale;
            } else if (firstDropped) {
                roundUp = digit >= 5;
                firstDropped = false;
            }
            anyDigit = true;
        }
        // May carry into a full second: "0.9999995" gives a fraction of 1000000, which the sum
        // below takes in its stride.
        if (roundUp)
            ++fraction;
    }
    // Refuses "" and ".", which have no digit, and "2x", which has text left over; "1." passes.
    if (!anyDigit || i != text.size())
        return std::nullopt;
    std::int64_t micros = whole * microsPerSecond + fraction;
    // The test in the loop lets 1000000 through, so "1000000.5" is caught here.
    if (micros > longestWaitSeconds * microsPerSecond)
        return std::nullopt;
    return micros;
}

std::optional<int> parseStickCount(std::string_view text)
{
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "5x" is found by its end
    // pointer. It does accept a minus sign, hence the test for negative values.
    if (ec != std::errc{} || end != text.data() + text.size() || value < 0 || value > largestStickCount)
        return std::nullopt;
    return value;
}

// Parses one line and appends to the result it refers to. A line can leave both a command and an
// error: "wait 5 x" adds the wait before the extra word is reported.
class LineParser {
public:
    LineParser(int lineNumber, ParsedScript& out) : line_(lineNumber), out_(out) {}

    void parse(std::string_view text)
    {
        std::string_view rest = skipBlanks(text);
        if (rest.empty() || rest.front() == '#')
            return;
        std::string word = lowerCase(takeToken(rest));
        // These two read the rest of the line themselves, before takeArgument() could take a '#'
        // meant as a key or as text for a comment.
        if (word == "type")
            return parseType(rest);
        if (word == "key")
            return parseKey(rest);

        std::string_view argument = takeArgument(rest);
        if (word == "wait") {
            if (argument.empty())
                return fail("wait needs a number of seconds");
            auto micros = parseSeconds(argument);
            if (!micros)
                return fail("wait takes seconds from 0 to 1000000, not " + quoted(argument));
            add(Wait{*micros});
        } else if (word == "stick") {
            if (argument.empty())
                return fail("stick needs a count from 0 to 65535, or none");
            if (lowerCase(argument) == "none") {
                add(Stick{});
            } else if (auto count = parseStickCount(argument)) {
                add(Stick{*count});
            } else {
                return fail("stick takes a count from 0 to 65535 or none, not " + quoted(argument));
            }
        } else if (word == "button") {
            std::string state = lowerCase(argument);
            if (state != "down" && state != "up")
                return fail(argument.empty() ? "button needs down or up"
                                             : "button takes down or up, not " + quoted(argument));
            add(Button{state == "down"});
        } else if (word == "snapshot") {
            if (argument.empty())
                return fail("snapshot needs a file name");
            add(Snapshot{std::string(argument)});
        } else if (word == "dump") {
            if (!argument.empty())
                return fail("dump takes nothing, not " + quoted(argument));
            add(Dump{});
            // An empty argument means that the line ended or a comment began, so nothing is left
            // for expectEnd() to check.
            return;
        } else {
            return fail("unknown command " + quoted(word));
        }
        expectEnd(rest);
    }

private:
    // The next token, or "" when the line ends or a comment begins.
    static std::string_view takeArgument(std::string_view& rest)
    {
        std::string_view token = takeToken(rest);
        // A '#' begins a comment just at the start of a token: "snapshot a#b" names the file
        // "a#b".
        if (token.starts_with('#')) {
            rest = {};
            return {};
        }
        return token;
    }

    void expectEnd(std::string_view rest)
    {
        std::string_view extra = takeArgument(rest);
        if (!extra.empty())
            fail("unexpected " + quoted(extra) + " at the end of the line");
    }

    // The rest of the line is typed, blanks inside it included, up to a
    // comment; only the one blank after the word separates.
    void parseType(std::string_view rest)
    {
        std::size_t comment = rest.find(" #");
        // npos is the largest value, so this picks the earlier of the two marks, or the one that
        // was found.
        if (std::size_t tab = rest.find("\t#"); tab < comment)
            comment = tab;
        rest = rest.substr(0, comment);
        // Blanks at the end go before the separator does: "  ab " becomes "  ab" and then " ab". A
        // line of blanks alone ends up empty and is refused below.
        while (!rest.empty() && isBlank(rest.back()))
            rest.remove_suffix(1);
        if (!rest.empty())
            rest.remove_prefix(1);
        if (rest.empty())
            return fail("type needs a text");
        // The whole text is checked before a key is added, so a refused line types nothing. A tab
        // inside the text is refused too.
        for (char c : rest) {
            if (!isPrintable(c))
                return fail("type takes printable characters only, not " + quoted(std::string_view(&c, 1)));
        }
        for (char c : rest)
            add(Key{std::string(1, c)});
    }

    // The key is taken as it stands, so that `key #` types '#'.
    void parseKey(std::string_view rest)
    {
        std::string_view name = takeToken(rest);
        if (name.empty())
            return fail("key needs a key: a character or a name such as enter, f1 or ctrl-a");
        // This is an action of its own with no key text, so keyTextForName() would not know it.
        if (lowerCase(name) == "ctrl-break") {
            add(CtrlBreak{});
        } else if (std::string keyText = keyTextForName(name); !keyText.empty()) {
            add(Key{std::move(keyText)});
        } else {
            return fail("unknown key " + quoted(name));
        }
        expectEnd(rest);
    }

    void add(Action action) { out_.commands.push_back({line_, std::move(action)}); }
    void fail(std::string message) { out_.errors.push_back({line_, std::move(message)}); }

    int line_;
    ParsedScript& out_;
};

}  // namespace

std::string keyTextForName(std::string_view name)
{
    // A single character keeps its case, "A" or "a", while the longer names below match in either
    // case. An empty result means an unknown key.
    if (name.size() == 1)
        return isPrintable(name[0]) ? std::string(name) : std::string();
    std::string lower = lowerCase(name);
    for (auto [keyName, keyText] : characterKeys) {
        if (lower == keyName)
            return std::string(keyText);
    }
    for (auto [keyName, scanCode] : scanCodeKeys) {
        if (lower == keyName)
            return machine::extendedKeyText(scanCode);
    }
    // Letters map to the control codes 1 to 26: "ctrl-c" gives 'c' - 'a' + 1 = 3.
    if (lower.size() == 6 && lower.starts_with("ctrl-") && lower[5] >= 'a' && lower[5] <= 'z')
        return std::string(1, static_cast<char>(lower[5] - 'a' + 1));
    if (lower.starts_with('f')) {
        int n = 0;
        std::string_view digits = std::string_view(lower).substr(1);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // Accepts f1 to f10. The test for a leading zero is needed because "f01" would otherwise
        // read as 1.
        if (ec == std::errc{} && end == digits.data() + digits.size() && !digits.starts_with('0') && n >= 1 &&
            n <= 10)
            return machine::extendedKeyText(machine::scanCode::f1 + n - 1);
    }
    return {};
}

ParsedScript parseScript(std::string_view text)
{
    ParsedScript out;
    int lineNumber = 0;
    std::int64_t scriptMicros = 0;
    while (!text.empty()) {
        ++lineNumber;
        std::size_t end = text.find('\n');
        // Without a newline, end is npos and the line is all that remains. A newline at the very
        // end of the text starts no further line.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Lets scripts with CR LF line ends parse like the others.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        std::size_t before = out.commands.size();
        LineParser(lineNumber, out).parse(line);
        // Without this comparison, a line that adds no command would count the wait of an earlier
        // line again. Looking at the last command is enough, as a wait line adds just one.
        if (out.commands.size() > before) {
            if (const auto* wait = std::get_if<Wait>(&out.commands.back().action)) {
                scriptMicros += wait->micros;
                // Tested after each wait, so the sum passes the limit by one wait at most and
                // cannot overflow.
                if (scriptMicros > longestScriptSeconds * microsPerSecond) {
                    out.errors.push_back({lineNumber, "the script runs longer than 1000000000 seconds"});
                    return out;
                }
            }
        }
    }
    return out;
}

}  // namespace app
