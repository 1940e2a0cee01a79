#include "app/CommandLine.h"

#include <charconv>

namespace app {
namespace {

std::optional<int> parseInt(std::string_view text, int low, int high)
{
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string_view>& arguments)
{
    ParseResult result;
    Options& o = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view arg = arguments[i];
        std::string_view value;
        std::string_view name = arg;
        bool inlineValue = false;
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        auto takesValue = [&](std::string_view what) -> bool {
            if (inlineValue)
                return true;
            if (i + 1 >= arguments.size()) {
                result.error = std::string(name) + " needs " + std::string(what);
                return false;
            }
            value = arguments[++i];
            return true;
        };
        // A whole number in low..high; false (with the reason) when there is none.
        auto numberOption = [&](int low, int high, std::string_view what, int& field) {
            std::string range = std::string(what) + " from " + std::to_string(low) + " to " + std::to_string(high);
            if (!takesValue(range))
                return false;
            auto n = parseInt(value, low, high);
            if (!n) {
                result.error = std::string(name) + " takes " + range + ", not '" + std::string(value) + "'";
                return false;
            }
            field = *n;
            return true;
        };
        auto flag = [&](bool& field) {
            if (inlineValue)
                result.error = std::string(name) + " takes no value";
            field = true;
        };

        if (name == "--help" || name == "-h") {
            flag(o.help);
        } else if (name == "--version") {
            flag(o.version);
        } else if (name == "--fullscreen") {
            flag(o.fullscreen);
        } else if (name == "--mute") {
            flag(o.mute);
        } else if (name == "--headless") {
            flag(o.headless);
        } else if (name == "--data") {
            if (takesValue("a folder")) {
                if (value.empty())
                    result.error = "--data needs a folder";
                o.dataFolder = std::string(value);
            }
        } else if (name == "--script") {
            if (takesValue("a file (or - for standard input)"))
                o.scriptFile = std::string(value);
        } else if (name == "--record") {
            if (takesValue("a file for the journal"))
                o.recordFile = std::string(value);
        } else if (name == "--replay") {
            if (takesValue("a journal file"))
                o.replayFile = std::string(value);
        } else if (name == "--window") {
            flag(o.window);
        } else if (name == "--report") {
            // One or more journals: the words up to the next option.
            if (takesValue("one or more journal files")) {
                o.reportFiles.emplace_back(value);
                while (!inlineValue && i + 1 < arguments.size() && !arguments[i + 1].starts_with("--"))
                    o.reportFiles.emplace_back(arguments[++i]);
            }
        } else if (name == "--csv") {
            flag(o.csv);
        } else if (name == "--report-png") {
            if (takesValue("a file for the chart"))
                o.reportPng = std::string(value);
        } else if (name == "--scale") {
            numberOption(1, 16, "a whole number", o.scale);
        } else if (name == "--volume") {
            numberOption(0, 100, "a number", o.volume);
        } else if (name == "--seed") {
            int seed = 0;
            if (numberOption(0, 65535, "a number", seed))
                o.seed = static_cast<std::uint16_t>(seed);
        } else {
            result.error = "unknown option '" + std::string(arg) + "'";
        }
        if (!result.error.empty())
            return result;
    }
    if (o.headless && !o.scriptFile)
        result.error = "--headless needs --script FILE";
    else if (o.scriptFile && !o.headless)
        result.error = "--script runs only with --headless";
    else if (o.recordFile && (o.replayFile || !o.reportFiles.empty()))
        result.error = "--record records a game played, not with --replay or --report";
    else if (o.replayFile && (o.headless || !o.reportFiles.empty()))
        result.error = "--replay runs alone, not with --headless or --report";
    else if (o.window && !o.replayFile)
        result.error = "--window goes with --replay FILE";
    else if ((o.csv || o.reportPng) && o.reportFiles.empty())
        result.error = std::string(o.csv ? "--csv" : "--report-png") + " goes with --report FILE...";
    else if (!o.reportFiles.empty() && o.headless)
        result.error = "--report runs alone, not with --headless";
    return result;
}

std::string usageText()
{
    return R"(Usage: velloquintarix [OPTIONS]

An arithmetic drill played as an arcade game: shoot each ship with the sum it carries.

Options:
  --help             show this text and exit
  --version          show the version and exit
  --data DIR         read QUELB1.SCR, QUELB2.SCR, QUELB3.SCR and IMAGES.DAT from DIR
                     (default: the current folder, then the installed data folder)
  --fullscreen       start in fullscreen (Alt+Enter or F11 toggles it)
  --scale N          window size N times 320x240, N from 1 to 16
                     (default: the largest that fits the desktop)
  --mute             no sound
  --volume N         sound volume 0..100 (default 30)
  --headless --script FILE
                     run without window or sound, in virtual time, driven by the
                     commands in FILE (- for standard input)
  --seed N           with --headless: the random seed 0..65535
  --record FILE      write a journal of the session (in the window, or of the
                     script with --headless) to FILE
  --replay FILE      play a journal back exactly, headless and as fast as it can,
                     then print the state at its end
  --replay FILE --window
                     play it back in the window at the recorded pace (any key
                     pauses, Escape stops)
  --report FILE...   what the journals' games drilled: each game, then each sum
                     a + b, how often shown and answered right, the wrong answers,
                     the time to the right shot, and the sums to practise next
  --csv              with --report: the same as CSV
  --report-png FILE  with --report: the table of sums as a coloured chart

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
