/*
 * Writes practice events as lines of words and reads them back, both by one table, formats, that
 * gives each event its word, its numbers with their ranges, and the text for a faulty line. To
 * write, eventText joins the word, the numbers from numbersOf and the word from lastWordOf. To
 * read, eventFormatOf finds the format by the first word, and readEventWords takes the words after
 * it, checks them and fills the event through setNumbers and readLastWord. A change to an event's
 * numbers has to be made alike in formats, numbersOf and setNumbers.
 */
#include "practice/log/PracticeLogFormat.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "machine/WholeNumber.h"
#include "play/GameRecords.h"
#include "play/PlayGeometry.h"

namespace app::practicelog {

namespace {

// Recursive so that it can be worked out at compile time: tenTo(2) is 10 * 10 * 1 = 100. The
// digits must not be negative, or the recursion has no end.
constexpr std::int64_t tenTo(int digits) { return digits == 0 ? 1 : 10 * tenTo(digits - 1); }

// The ranges, from the game's own limits where it has them.
constexpr NumberField skillField{1, std::tuple_size_v<decltype(play::GameTables::descentDelay)> - 1};
// Wider than the menu's 3, 6 and 9: any whole number from 1 to 9 is accepted.
constexpr NumberField rangeField{1, play::largestAddend};
constexpr NumberField minutesField{1, 99};  // two digits, past what the menu offers
constexpr NumberField waveField{1, 99};     // a journal's replay may count on
constexpr NumberField columnField{1, play::columnCount};
constexpr NumberField addendField{0, play::largestAddend};
// Two characters of answer width give 0..99, which is more than the 0..19 the game itself reaches.
constexpr NumberField answerField{0, tenTo(play::answerWidth) - 1};
constexpr NumberField lengthField{0, longestSessionMs};

using K = PracticeEventKind;
// "hit" and "miss" share the kind Shot, so a search by kind stops at "hit"; only a search by word
// tells them apart. Ranges past an entry's count are not read.
constexpr std::array<EventFormat, 10> formats{{
    {"game", K::Game, 1, false, {skillField, rangeField, minutesField}, 3,
     "a game gives its skill, range, minutes and control"},
    {"wave", K::Wave, 1, true, {waveField}, 1, "a wave gives its number"},
    {"ship", K::Ship, 1, true, {columnField, addendField, addendField}, 3, "a ship gives its column and its two addends"},
    {"at", K::Stand, 1, true, {columnField}, 1, "the launcher's stand gives its column"},
    {"hit", K::Shot, 1, true, {columnField, answerField}, 2, "a shot gives its column and its answer"},
    {"miss", K::Shot, 1, true, {columnField, answerField}, 2, "a shot gives its column and its answer"},
    {"pause", K::Pause, 1, false, {lengthField}, 1, "a pause gives its length in ms"},
    {"end", K::End, 1, true, {}, 0, "a game's end says how it ended"},
    {"key", K::Key, 2, true, {answerField}, 1, "an answer key gives the answer it leaves and the key: a digit, K or X"},
    {"crash", K::Crash, 2, true, {columnField}, 1, "a crash gives its column"},
}};

// Searched in both directions, so each ending and each word may stand here only once if a written
// ending is to be read back as the same one.
constexpr std::array<std::pair<GameEnding, std::string_view>, 4> endingWords{{
    {GameEnding::RunTimeOver, "time"},
    {GameEnding::EndedWithT, "t"},
    {GameEnding::ThirdCrash, "crashes"},
    {GameEnding::LeftProgram, "left"},
}};

// The event's numbers in the order of its format.
std::array<std::int64_t, 3> numbersOf(const PracticeEvent& e)
{
    // Places past the format's count are fillers that eventText leaves out: wave 2 gives {2, 0, 0}
    // but is written as "wave 2".
    switch (e.kind) {
    case K::Game: return {e.settings.skillLevel, e.settings.problemRange, e.settings.runTimeMinutes};
    case K::Wave: return {e.wave, 0, 0};
    case K::Ship: return {e.column, e.a, e.b};
    case K::Stand: return {e.column, 0, 0};
    case K::Shot: return {e.column, e.answer, 0};
    case K::Pause: return {e.pausedMs, 0, 0};
    case K::Key: return {e.answer, 0, 0};
    case K::Crash: return {e.column, 0, 0};
    case K::End: break;
    }
    return {};
}

// The reverse of numbersOf, in the same order. The narrowing casts lose nothing because
// readEventWords has already held each number to its format's range, at most 99 for all but a
// pause, which keeps its 64 bits.
void setNumbers(PracticeEvent& e, const std::array<std::int64_t, 3>& n)
{
    auto small = [](std::int64_t value) { return static_cast<int>(value); };
    switch (e.kind) {
    case K::Game:
        e.settings.skillLevel = static_cast<std::int16_t>(n[0]);
        e.settings.problemRange = static_cast<std::int16_t>(n[1]);
        e.settings.runTimeMinutes = static_cast<std::int16_t>(n[2]);
        break;
    case K::Wave: e.wave = small(n[0]); break;
    case K::Ship: std::tie(e.column, e.a, e.b) = std::tuple(small(n[0]), small(n[1]), small(n[2])); break;
    case K::Stand: e.column = small(n[0]); break;
    case K::Shot: std::tie(e.column, e.answer) = std::tuple(small(n[0]), small(n[1])); break;
    case K::Pause: e.pausedMs = n[0]; break;
    case K::Key: e.answer = small(n[0]); break;
    case K::Crash: e.column = small(n[0]); break;
    case K::End: break;
    }
}

// The word after the numbers, when the event has one: read into the event,
// false when it is not one of the event's words.
bool readLastWord(std::string_view word, PracticeEvent& e)
{
    switch (e.kind) {
    case K::Game:
        if (word != keyboardWord && word != joystickWord)
            return false;
        // GameSettings marks joystick control with -1; lastWordOf takes anything but 0 as the
        // joystick.
        e.settings.joystickControl = static_cast<std::int16_t>(word == joystickWord ? -1 : 0);
        return true;
    case K::Shot:
        // Another word here is no error: the shot counts as not set, and readEventWords ignores
        // the false for this kind.
        e.answerSet = word == answerSetWord;
        return e.answerSet;
    case K::End:
        if (auto ending = endingOfWord(word)) {
            e.ending = *ending;
            return true;
        }
        return false;
    case K::Key:
        if (word.size() != 1 || !((word[0] >= '0' && word[0] <= '9') || word[0] == stepUpWord || word[0] == stepDownWord))
            return false;
        e.key = word[0];
        return true;
    default: return false;
    }
}

std::string_view lastWordOf(const PracticeEvent& e)
{
    switch (e.kind) {
    case K::Game: return e.settings.joystickControl != 0 ? joystickWord : keyboardWord;
    case K::Shot: return e.answerSet ? answerSetWord : std::string_view{};
    case K::End: return endingWord(e.ending);
    // This view points into the event itself, so it holds only as long as the event does;
    // eventText copies it at once.
    case K::Key: return {&e.key, 1};
    default: return {};
    }
}

}  // namespace

std::span<const EventFormat> eventFormats()
{
    return formats;
}

const EventFormat* eventFormatOf(std::string_view word)
{
    auto found = std::find_if(formats.begin(), formats.end(), [word](const EventFormat& f) { return f.word == word; });
    // The pointer leads into the constant table and stays valid for the whole run; an unknown word
    // gives null.
    return found == formats.end() ? nullptr : &*found;
}

std::string_view endingWord(GameEnding ending)
{
    for (const auto& [known, word] : endingWords)
        if (known == ending)
            return word;
    return {};
}

std::optional<GameEnding> endingOfWord(std::string_view word)
{
    for (const auto& [ending, known] : endingWords)
        if (known == word)
            return ending;
    // Makes readLastWord refuse the word, and with it the whole "end" line.
    return std::nullopt;
}

std::string eventText(const PracticeEvent& event)
{
    // A shot's word comes from its hit flag. Any other kind is looked up and the result used
    // directly, so a new kind needs its entry in formats before it can be written.
    std::string text(event.kind == K::Shot ? (event.hit ? "hit" : "miss")
                                           : std::find_if(formats.begin(), formats.end(), [&](const EventFormat& f) {
                                                 return f.kind == event.kind;
                                             })->word);
    // Has to come while text is still the bare word, before the numbers are added to it.
    const EventFormat& format = *eventFormatOf(text);
    const auto numbers = numbersOf(event);
    // A ship in column 3 with addends 4 and 5 becomes "ship 3 4 5".
    for (std::size_t i = 0; i < format.count; ++i)
        text += ' ' + std::to_string(numbers[i]);
    // A shot whose answer was not set has an empty last word, and the line then ends after its
    // numbers without a trailing space.
    if (const std::string_view last = lastWordOf(event); !last.empty())
        text += ' ' + std::string(last);
    return text;
}

// Returns nothing on success, else the format's needs text. The kind and hit are set before the
// checks, so a refused event is already partly changed.
std::optional<std::string> readEventWords(const EventFormat& format, std::span<const std::string_view> words,
                                          PracticeEvent& event)
{
    event.kind = format.kind;
    event.hit = format.word == "hit";
    // The game's control, the end's word and the key typed are always there;
    // a shot's "set" may be. Fields past them are of a later writer of the
    // same version, and left for it (docs/PRACTICE.md, "Reading it").
    const bool lastWord = format.kind == K::Game || format.kind == K::End || format.kind == K::Key;
    // A game has three numbers and its control, so three words are too few and four are enough; a
    // ship passes with three.
    if (words.size() < format.count || (lastWord && words.size() == format.count))
        return std::string(format.needs);
    // Gathered here first, so that no number reaches the event unless all are good: "ship 6 1 2"
    // fails on its column, which ends at 5.
    std::array<std::int64_t, 3> numbers{};
    for (std::size_t i = 0; i < format.count; ++i) {
        auto n = machine::wholeNumber<std::int64_t>(words[i], format.numbers[i].low, format.numbers[i].high);
        if (!n)
            return std::string(format.needs);
        numbers[i] = *n;
    }
    setNumbers(event, numbers);
    // The order of the tests matters: readLastWord must run for a shot as well, to set answerSet,
    // while its refusal counts only where lastWord is true. With lastWord tested first, a shot's
    // word would go unread.
    if (words.size() > format.count && !readLastWord(words[format.count], event) && lastWord)
        return std::string(format.needs);
    return std::nullopt;
}

}  // namespace app::practicelog
