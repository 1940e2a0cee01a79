/*
 * Turns the words of the command line into an Options, or into one sentence saying why they are
 * refused, and builds the --help text from the same table. A row of optionTable holds an option's
 * name, what it takes, its range, its help and the function that stores its value.
 * parseCommandLine finds the row of a word, gathers its values, and passes each one through
 * checkRange and then the row's apply. The first error ends the parsing; checkCombination runs
 * only when there was none. In these functions an empty string means that nothing is wrong.
 */
#include "app/CommandLine.h"

#include <array>
#include <cstdlib>

#include "machine/CalendarDate.h"
#include "machine/WholeNumber.h"
#include "practice/log/PracticeLogFormat.h"

namespace app {
namespace {

// What an option takes after its name.
enum class Takes {
    Nothing,    // a flag
    OneValue,   // the next word, or what follows '='
    OneOrMore,  // the next word and those after it up to the next option
    AnyNumber,  // the words up to the next option, maybe none
};

// One option of the command line: how it is parsed and how --help shows it.
struct OptionRow {
    std::string_view name;
    std::string_view alias;   // another spelling, or empty
    Takes takes;
    std::string_view value;   // the value's word in --help ("DIR", "N")
    std::string_view needs;   // what the error says it needs, when it takes a value
    // As high == 0 marks a row without a range, a range that ends at 0 cannot be written here.
    int low = 0, high = 0;    // a number option's range, checked before apply; high == 0 for other values
    std::string_view help;    // the lines of --help, without their indent
    // Stores the value (empty for a flag); returns why it is refused, or empty.
    std::string (*apply)(Options&, std::string_view value);
};

// "4" or "3.5" seconds, from half a second to a minute, as ms.
std::optional<std::int64_t> parseSecondsAsMs(std::string_view text)
{
    // strtod, as the page's C++ library reads no floating point with from_chars.
    const std::string copy(text);
    // strtod leaves end behind the last character it could read, so comparing it with the end of
    // the copy refuses trailing text: "4s" stops at the s.
    char* end = nullptr;
    const double seconds = std::strtod(copy.c_str(), &end);
    // The range is tested as "not inside" rather than "below or above" because strtod also reads
    // "nan", for which both comparisons are false; written this way it is refused. Empty text
    // needs its own test, as there end equals the end of the copy.
    if (copy.empty() || end != copy.c_str() + copy.size() || !(seconds >= 0.5 && seconds <= 60))
        return std::nullopt;
    // The cast cuts the fraction off, so adding 0.5 first rounds to the nearest ms: 1.2346 seconds
    // gives 1234.6, then 1235.1, then 1235.
    return static_cast<std::int64_t>(seconds * 1000 + 0.5);
}

// A file or folder is named once: a second one would silently win.
std::string storeString(std::optional<std::string>& field, std::string_view value, std::string_view name)
{
    // What counts is that a value was stored, not what it is: the same name given twice is refused
    // too, and so is a second name after an empty one.
    if (field)
        return std::string(name) + " is given twice";
    field = std::string(value);
    return {};
}

// The date is checked before it is stored, so a refused one leaves the field unset.
// checkCombination relies on this form when it compares two dates as text.
std::string storeDate(std::optional<std::string>& field, std::string_view value, std::string_view name)
{
    return machine::isCalendarDate(value) ? storeString(field, value, name)
                                          : std::string(name) + " takes a date YYYY-MM-DD, not '" + std::string(value) + "'";
}

// The rows stand in the order in which --help lists them, and a new option needs its row here and
// its field in Options. The functions capture nothing, so they convert to the plain pointer in
// OptionRow. Those that dereference wholeNumber without a test rely on the row's range: checkRange
// has already refused text that is no number, so such a row must keep a high other than 0.
constexpr std::array optionTable = {
    OptionRow{"--help", "-h", Takes::Nothing, "", "", 0, 0, "show this text and exit",
               [](Options& o, std::string_view) { o.help = true; return std::string(); }},
    OptionRow{"--version", "", Takes::Nothing, "", "", 0, 0, "show the version and exit",
               [](Options& o, std::string_view) { o.version = true; return std::string(); }},
    OptionRow{"--data", "", Takes::OneValue, "DIR", "a folder", 0, 0,
               "read QUELB1.SCR, QUELB2.SCR, QUELB3.SCR and IMAGES.DAT from DIR\n"
               "(default: the current folder, then the installed data folder)",
               [](Options& o, std::string_view v) {
                   // An empty value can arrive here from "--data=" or from an empty word after
                   // --data.
                   return v.empty() ? std::string("--data needs a folder") : storeString(o.dataFolder, v, "--data");
               }},
    OptionRow{"--fullscreen", "", Takes::Nothing, "", "", 0, 0, "start in fullscreen (Alt+Enter or F11 toggles it)",
               [](Options& o, std::string_view) { o.fullscreen = true; return std::string(); }},
    OptionRow{"--scale", "", Takes::OneValue, "N", "a whole number", 1, 16,
               "window size N times 320x240, N from {low} to {high}\n(default: the largest that fits the desktop)",
               [](Options& o, std::string_view v) { o.scale = *machine::wholeNumber<int>(v); return std::string(); }},
    OptionRow{"--mute", "", Takes::Nothing, "", "", 0, 0, "no sound",
               [](Options& o, std::string_view) { o.mute = true; return std::string(); }},
    OptionRow{"--volume", "", Takes::OneValue, "N", "a number", 0, 100, "sound volume {low}..{high} (default 30)",
               [](Options& o, std::string_view v) { o.volume = *machine::wholeNumber<int>(v); return std::string(); }},
    OptionRow{"--headless", "", Takes::Nothing, "", "", 0, 0,
               "run without window or sound, in virtual time, driven by the\ncommands of --script",
               [](Options& o, std::string_view) { o.headless = true; return std::string(); }},
    OptionRow{"--script", "", Takes::OneValue, "FILE", "a file (or - for standard input)", 0, 0,
               "with --headless: the file of commands (- for standard input)",
               [](Options& o, std::string_view v) { return storeString(o.scriptFile, v, "--script"); }},
    OptionRow{"--seed", "", Takes::OneValue, "N", "a number", 0, 65535, "with --headless: the random seed {low}..{high}",
               [](Options& o, std::string_view v) {
                   // The cast keeps the number whole only because the row's range ends at 65535;
                   // with a higher limit 65536 would turn into seed 0.
                   o.seed = static_cast<std::uint16_t>(*machine::wholeNumber<int>(v));
                   return std::string();
               }},
    OptionRow{"--record", "", Takes::OneValue, "FILE", "a file for the journal", 0, 0,
               "write a journal of the session (in the window, or of the\nscript with --headless) to FILE",
               [](Options& o, std::string_view v) { return storeString(o.recordFile, v, "--record"); }},
    OptionRow{"--replay", "", Takes::OneValue, "FILE", "a journal file", 0, 0,
               "play a journal back exactly (- for standard input), headless and\nas fast as it can, then print the state at its end",
               [](Options& o, std::string_view v) { return storeString(o.replayFile, v, "--replay"); }},
    OptionRow{"--window", "", Takes::Nothing, "", "", 0, 0,
               "with --replay: play it back in the window at the recorded pace\n(any key pauses, Escape stops)",
               [](Options& o, std::string_view) { o.window = true; return std::string(); }},
    OptionRow{"--report", "", Takes::AnyNumber, "[FILE...]", "", 0, 0,
               "what the sessions of the journals or practice logs drilled, per\n"
               "player: sessions, days and games, each sum a + b as fluent,\n"
               "accurate but slow, needs practice or not yet met, with its\n"
               "answer times, the sums to practise next, and the class;\n"
               "without FILE, of the sessions kept (--player, --since)",
               [](Options& o, std::string_view v) {
                   // Runs once for the option itself with an empty value, then once for each file:
                   // "--report a b" calls it with "", "a" and "b". Setting the flag again does no
                   // harm.
                   o.report = true;
                   // The empty value is no file name. Leaving it out keeps reportFiles empty for a
                   // bare --report, which stands for the kept sessions.
                   if (!v.empty())
                       o.reportFiles.emplace_back(v);
                   return std::string();
               }},
    OptionRow{"--csv", "", Takes::Nothing, "", "", 0, 0, "with --report: the same as CSV",
               [](Options& o, std::string_view) { o.csv = true; return std::string(); }},
    OptionRow{"--report-png", "", Takes::OneValue, "FILE", "a file for the chart", 0, 0,
               "with --report: the table of sums as a coloured chart",
               [](Options& o, std::string_view v) { return storeString(o.reportPng, v, "--report-png"); }},
    OptionRow{"--report-svg", "", Takes::OneValue, "FILE", "a file for the chart", 0, 0,
               "with --report: the same chart as an SVG drawing",
               [](Options& o, std::string_view v) { return storeString(o.reportSvg, v, "--report-svg"); }},
    OptionRow{"--chart-scale", "", Takes::OneValue, "N", "a whole number", 1, 8,
               "with --report-png: N pixels for each of the chart's (default 2)",
               [](Options& o, std::string_view v) { o.chartScale = *machine::wholeNumber<int>(v); return std::string(); }},
    OptionRow{"--report-html", "", Takes::OneValue, "FILE", "a file for the page", 0, 0,
               "with --report: the report as one printable page, per player\nand for the class, with its charts",
               [](Options& o, std::string_view v) { return storeString(o.reportHtml, v, "--report-html"); }},
    OptionRow{"--csv-dir", "", Takes::OneValue, "DIR", "a folder for the tables", 0, 0,
               "with --report: each table of the report as DIR/KIND.csv",
               [](Options& o, std::string_view v) { return storeString(o.csvDir, v, "--csv-dir"); }},
    OptionRow{"--fluent-within", "", Takes::OneValue, "SECONDS", "a number of seconds", 0, 0,
               "with --report: the time limit of a try in time, from standing under\nthe ship to the first answer key (default 2.9)",
               [](Options& o, std::string_view v) {
                   // The limits are checked here and not by the row's range, as low and high are
                   // whole numbers and cannot hold 0.5.
                   auto ms = parseSecondsAsMs(v);
                   if (!ms)
                       return "--fluent-within takes seconds from 0.5 to 60, not '" + std::string(v) + "'";
                   // A repeated --fluent-within replaces the earlier one, as with --scale and
                   // --volume; only the values stored through storeString may be given just once.
                   o.fluentWithinMs = *ms;
                   return std::string();
               }},
    OptionRow{"--keep-practice", "", Takes::Nothing, "", "", 0, 0,
               "keep the session for its player, in $XDG_DATA_HOME/velloquintarix\n"
               "(default ~/.local/share/velloquintarix), for --report",
               [](Options& o, std::string_view) { o.keepPractice = true; return std::string(); }},
    OptionRow{"--player", "", Takes::OneValue, "NAME", "a name", 0, 0,
               "with --keep-practice or --record: whose session it is (default:\n"
               "the login's name with --keep-practice); with --report: whose sessions",
               [](Options& o, std::string_view v) {
                   // A longer name is more than a practice log holds.
                   if (v.size() > practicelog::longestHeaderValue)
                       return "--player takes a name of at most " + std::to_string(practicelog::longestHeaderValue) +
                              " bytes";
                   // The length was checked in bytes, not letters, so a name with accented letters
                   // in UTF-8 reaches the limit with fewer characters.
                   return v.empty() ? std::string("--player needs a name") : storeString(o.player, v, "--player");
               }},
    OptionRow{"--since", "", Takes::OneValue, "DATE", "a date YYYY-MM-DD", 0, 0,
               "with --report: the sessions from DATE (YYYY-MM-DD) on give the\n"
               "sessions, minutes and weeks; the sums' states are judged on\n"
               "all the practice up to the window's end",
               [](Options& o, std::string_view v) { return storeDate(o.since, v, "--since"); }},
    OptionRow{"--until", "", Takes::OneValue, "DATE", "a date YYYY-MM-DD", 0, 0,
               "with --report: the sessions up to DATE (default today), which\n"
               "is the report's today for this week and days since played",
               [](Options& o, std::string_view v) { return storeDate(o.until, v, "--until"); }},
    OptionRow{"--only-window", "", Takes::Nothing, "", "", 0, 0,
               "with --since: judge the sums' states on the window's sessions\nalone",
               [](Options& o, std::string_view) {
                   o.onlyWindow = true;
                   return std::string();
               }},
};

const OptionRow* findOption(std::string_view name)
{
    // Names must match in full; a shortened one is not found. The test for an empty alias matters
    // for an empty argument: without it, "" would equal the empty alias of --version and be taken
    // for that option.
    for (const OptionRow& row : optionTable)
        if (row.name == name || (!row.alias.empty() && row.alias == name))
            return &row;
    // The caller has to test for null before it uses the row. A row that is found lives in the
    // constant table, so the pointer stays valid.
    return nullptr;
}

// Worded to follow both "needs" and "takes", so that a missing value and a wrong one name the same
// limits: for --scale it gives "a whole number from 1 to 16".
std::string rangeText(const OptionRow& row)
{
    return std::string(row.needs) + " from " + std::to_string(row.low) + " to " + std::to_string(row.high);
}

// Why the value is refused by the option's range, or empty.
std::string checkRange(const OptionRow& row, std::string_view name, std::string_view value)
{
    // The test asks whether wholeNumber gave a number, not whether that number is other than zero,
    // so "--volume 0" passes.
    if (row.high == 0 || machine::wholeNumber<int>(value, row.low, row.high))
        return {};
    // For "--scale 17" this reads: --scale takes a whole number from 1 to 16, not '17'.
    return std::string(name) + " takes " + rangeText(row) + ", not '" + std::string(value) + "'";
}

// The rules between options, once each option was understood on its own.
std::string checkCombination(const Options& o)
{
    // The first broken rule is the one reported, so the order of the tests decides the message:
    // "--headless --report" is told here that a script is missing and never reaches the later rule
    // against that pair.
    if (o.headless && !o.scriptFile)
        return "--headless needs --script FILE";
    if (o.scriptFile && !o.headless)
        return "--script runs only with --headless";
    // With this rule and the next, a session is recorded or kept only when a game is played,
    // whether in the window or from a script.
    if (o.recordFile && (o.replayFile || o.report))
        return "--record records a game played, not with --replay or --report";
    if (o.keepPractice && (o.replayFile || o.report))
        return "--keep-practice keeps a game played, not with --replay or --report";
    if (o.replayFile && (o.headless || o.report))
        return "--replay runs alone, not with --headless or --report";
    if (o.window && !o.replayFile)
        return "--window goes with --replay FILE";
    // These options only shape the report's output, so without --report they would have no effect;
    // the user is told instead.
    if (!o.report) {
        // has_value asks whether the option was given at all, so an empty value as in "--csv="
        // does not matter here, and "--csv-dir=" still counts as given.
        const std::pair<bool, const char*> reportOnly[] = {
            {o.csv, "--csv"}, {o.reportPng.has_value(), "--report-png"},
            {o.reportSvg.has_value(), "--report-svg"}, {o.reportHtml.has_value(), "--report-html"},
            {o.csvDir.has_value(), "--csv-dir"}, {o.fluentWithinMs.has_value(), "--fluent-within"}};
        for (const auto& [given, name] : reportOnly)
            if (given)
                return std::string(name) + " goes with --report";
    }
    if (o.report && o.headless)
        return "--report runs alone, not with --headless";
    // A name needs a session to belong to: one that is kept, recorded or reported on. With
    // --replay alone it is refused.
    if (o.player && !o.keepPractice && !o.report && !o.recordFile)
        return "--player goes with --keep-practice, --record or --report";
    if (o.since && !o.report)
        return "--since goes with --report";
    if (o.until && !o.report)
        return "--until goes with --report";
    // No separate test for --report is needed: --since is required here, and --since without
    // --report was refused above.
    if (o.onlyWindow && !o.since)
        return "--only-window goes with --since";
    // Comparing as text gives calendar order, because year, month and day stand in that order with
    // leading zeros: month "09" sorts before "10". Equal dates pass and make a window of one day.
    if (o.since && o.until && *o.until < *o.since)
        return "--until " + *o.until + " comes before --since " + *o.since;
    // A journal holds the seed its session had.
    if (o.seed && (o.replayFile || o.report))
        return "--seed goes with a game played, not with --replay or --report";
    return {};
}

}  // namespace

// The first word is already read as an option, so the caller leaves the program's own name out.
// When error is set, options holds whatever was stored before it and is not meant to be used.
ParseResult parseCommandLine(const std::vector<std::string_view>& arguments)
{
    ParseResult result;
    // Testing the error here lets the branches below just set it and go on; the loop then ends
    // before the next word.
    for (std::size_t i = 0; i < arguments.size() && result.error.empty(); ++i) {
        std::string_view arg = arguments[i];
        std::string_view name = arg;
        // Being optional, it tells "--data=" with an empty value from "--data" with none, where
        // the value is the next word.
        std::optional<std::string_view> inlineValue;
        // Only the first '=' divides the word, so a value may hold more of them: "--script=a=b" is
        // the file "a=b". A word without the leading "--" is not divided.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const OptionRow* row = findOption(name);
        if (!row) {
            // Shows the whole word as typed, with any '=' part. A stray word that belongs to no
            // option ends up here too.
            result.error = "unknown option '" + std::string(arg) + "'";
            break;
        }
        if (row->takes == Takes::Nothing) {
            // "--mute=1" is refused rather than read as yes, so that "--mute=0" cannot switch the
            // sound off by surprise.
            result.error = inlineValue ? std::string(name) + " takes no value" : row->apply(result.options, {});
            continue;
        }
        // Holds what apply will be called with, one call for each entry. A single value is the
        // next word whatever it looks like, which lets "-" through for standard input. For
        // AnyNumber an empty entry goes first, so that apply runs even when no word follows. If a
        // needed value is missing, the list stays empty and nothing is applied.
        std::vector<std::string_view> values;
        if (inlineValue)
            values.push_back(*inlineValue);
        else if (row->takes == Takes::AnyNumber)
            values.push_back({});
        else if (i + 1 < arguments.size())
            values.push_back(arguments[++i]);
        else
            result.error = std::string(name) + " needs " + (row->high ? rangeText(*row) : std::string(row->needs));
        // Only a word that starts with "--" ends the list, so "-" and "-h" are taken as values
        // here. A value after '=' closes the list at once: in "--report=a b" the b is looked up as
        // an option and refused.
        while ((row->takes == Takes::OneOrMore || row->takes == Takes::AnyNumber) && !inlineValue && i + 1 < arguments.size() &&
               !arguments[i + 1].starts_with("--"))
            values.push_back(arguments[++i]);
        // The range must be checked before apply, which dereferences the number without a test.
        // After an error the remaining values are passed over.
        for (std::string_view value : values) {
            if (result.error.empty())
                result.error = checkRange(*row, name, value);
            if (result.error.empty())
                result.error = row->apply(result.options, value);
        }
    }
    // The rules between options need all of them: --headless may come before its --script, so
    // neither can be judged while words are still being read.
    if (result.error.empty())
        result.error = checkCombination(result.options);
    return result;
}

namespace {

// The row's help with its range, written once in the row, in the place of
// {low} and {high}.
std::string helpOf(const OptionRow& row)
{
    std::string help(row.help);
    // Replaces the first place of each mark, so a help text can show each limit once; a text
    // without marks stays as it is. For --volume, "{low}..{high}" becomes "0..100".
    for (const auto& [mark, value] : {std::pair{std::string_view("{low}"), row.low}, std::pair{std::string_view("{high}"), row.high}})
        if (const std::size_t at = help.find(mark); at != std::string::npos)
            help.replace(at, mark.size(), std::to_string(value));
    return help;
}

}  // namespace

std::string usageText()
{
    // Counts the characters before the help text, the two leading spaces of the label included.
    constexpr std::size_t helpColumn = 21;
    std::string text = "Usage: velloquintarix [OPTIONS]\n\n"
                       "An arithmetic drill played as an arcade game: shoot each ship with the sum it carries.\n\n"
                       "Options:\n";
    for (const OptionRow& row : optionTable) {
        // A label of up to 19 characters shares its line with the help, with at least two spaces
        // between: "  --data DIR" has 12 and gets 9 more. "  --fluent-within SECONDS" has 25, so
        // its help starts on the next line.
        std::string label = "  " + std::string(row.name);
        if (!row.value.empty())
            label += " " + std::string(row.value);
        // A label too long for its column gets its help on the lines below.
        text += label + (label.size() + 1 < helpColumn ? std::string(helpColumn - label.size(), ' ')
                                                       : "\n" + std::string(helpColumn, ' '));
        // A line break inside a help text is followed by the indent, which keeps the further lines
        // under the first.
        for (char c : helpOf(row))
            text += c == '\n' ? "\n" + std::string(helpColumn, ' ') : std::string(1, c);
        text += '\n';
    }
    // The raw string begins with a line break, which leaves the blank line after the options. This
    // part is plain text that no table feeds, so a change of keys or exit statuses has to be made
    // here by hand.
    return text + R"(
Keys in a game, keyboard mode:
  J A < , or cursor left      launcher left
  L D > . or cursor right     launcher right
  0..9                        type the answer
  K S                         answer up
  X M                         answer down
  I W or space                fire
  T                           end the game
  Ctrl-C or Ctrl-Break        leave the program
Joystick mode: the stick (a controller's left stick, else the mouse) picks the
  column and the button (A, or the left mouse button) fires at the answer the
  game has set; on the keyboard only T and Ctrl-C act.
On the title and score screens any key starts a game and Ctrl-P opens the
  options menu: 1..4 pick a setting, then type its value; 5 goes back.
In the window: F11 or Alt+Enter fullscreen, F12 saves a screenshot in the
  current folder, Pause freezes the game until another key.

Exit status: 0 when the player leaves (or closes the window), 1 after an error
report (a data file missing or damaged, no window) or output that could not be
written, 2 for a bad command line or script, or a --data that is no folder, 3 for
a journal that cannot be read or does not fit this program and its data
(another version, other data files, an edited line).
)";
}

}  // namespace app
