#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "machine/ClockTime.h"
#include "machine/Compat.h"
#include "machine/Host.h"
#include "machine/KeyBuffer.h"
#include "machine/PassSchedule.h"
#include "machine/PixelImage.h"
#include "machine/ProgramEnd.h"
#include "machine/Screen.h"

namespace machine {

enum class ReadError;
class TracedInput;

enum class NewLine { No, Yes };

// The platform layer: the screen with its text grid, files, keyboard, joystick,
// tones, the program's private clock, random numbers and pacing. Everything the
// game does to the outside goes through here; the host is the only way out.
// An operation that can refuse its arguments or its data takes the place it
// was called from (filled in by the compiler), so that the address of the
// error report names the game's failing call.
class Machine {
public:
    // dataFolder is a path as the system spells it. missingFileAdvice follows
    // the name of a data file that is not in the data folder on standard
    // error: where else was looked, how to name another.
    explicit Machine(Host& host, std::string dataFolder = ".", std::string missingFileAdvice = {});
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    ~Machine();

    // Screen and text.
    void enterGraphicsMode();
    void setColors(int background, int palette, CallSite where = CallSite::here());
    void clearScreen();
    void setTextPosition(int row, int column, CallSite where = CallSite::here());
    void printText(std::string_view text, NewLine newLine);
    void printNumber(int value);
    void tabToColumn(int column);
    void drawLine(int x1, int y1, int x2, int y2, int colour);
    void fillBox(int x1, int y1, int x2, int y2, int colour);
    void setPixel(int x, int y, int colour);
    int pixelAt(int x, int y) const;
    void captureImage(int x1, int y1, int x2, int y2, int capacityBytes, ImageBuffer into,
                      CallSite where = CallSite::here());
    void drawImage(int x, int y, ImageView image, DrawMode mode, CallSite where = CallSite::here());

    // The two ends of the program; both throw ProgramEnd.
    [[noreturn]] void exitProgram();
    [[noreturn]] void stopWithError(std::string_view message, CallSite where = CallSite::here());

    // Keyboard and joystick.
    std::string pollKey();
    void flushKeys();
    int readJoystickX();
    bool joystickButtonDown();

    // Speaker: starts a tone and returns at once; a tone still sounding is waited for.
    void playTone(int frequency, int durationTicks, CallSite where = CallSite::here());

    // The program's private time-of-day clock.
    void setClock(std::string_view text, CallSite where = CallSite::here());
    std::string clockText();

    void seedRandom(int seed);
    double randomFraction();

    // Pacing (the values are in machine/Pacing.h).
    void pause(int count);
    // Ends a play-loop pass at its deadline, one pass length after the previous one.
    void endPass();
    // The play loop's word, given before endPass: the next `passes` passes
    // only count themselves unless input comes (a key, Ctrl-Break, a change of
    // the stick or the button) or the clock text reaches clockLimit; without
    // a limit, none does. The Machine may then sleep through them and run
    // them when it wakes, each on its own schedule and clock, none seeing
    // input that came after its time. It holds for the next endPass only.
    void expectIdlePasses(int passes, std::optional<ClockTime> clockLimit);
    // The score screen's three-second delay.
    void scoreDelay();
    // Sleeps until input arrives or a short timeout passes: for the polling
    // loops of the screens that wait for a key.
    void sleepBetweenPolls();

    // Picture and image files in the data folder, names matched case-insensitively.
    void loadPicture(std::string_view name, CallSite where = CallSite::here());
    void openImageFile(std::string_view name, CallSite where = CallSite::here());
    std::int16_t readInteger(CallSite where = CallSite::here());
    void closeImageFile();

    // For hosts, tests and tools.
    const Screen& screen() const { return screen_; }
    Colors colors() const { return colors_; }
    TextCursor textCursor() const { return cursor_; }
    Host& host() { return host_; }

private:
    // The time the game lives in: the host's clock, or the scheduled time of
    // a pass that runs after the idle sleep it was due in.
    std::int64_t gameNowMicros();
    void endPassBehind(const PassEnd& end);
    void putCharacter(unsigned char c);
    void newLine();
    // Hands the screen to the host when anything was drawn since it last saw it.
    void presentIfChanged();
    // Presents the screen, then sleeps until the deadline or the next input.
    void sleepUntil(std::int64_t deadlineMicros);
    // Sleeps until the deadline has passed, whatever input comes meanwhile.
    void sleepThrough(std::int64_t deadlineMicros);
    // The clock starts at the host's time of day; the constructor calls this
    // and seeds the random numbers.
    void startClock();
    // Closes files and stops the tone.
    void stopEverything();
    // The end of stopWithError and of "*Break*": the caller has written the
    // report on the screen; it also goes to standard error, files are closed,
    // the tone stops, the host keeps the report visible (for errors) and
    // ProgramEnd is thrown.
    enum class KeepReport { UntilKey, No };
    // The detail, when there is one, is a second line on standard error.
    [[noreturn]] void endWithReport(std::string_view report, int exitStatus, KeepReport keep,
                                    std::string_view detail = {});
    [[noreturn]] void stopWithFileError(std::string_view message, std::string_view detail, CallSite where);
    // "File not found" for a data file of that name.
    [[noreturn]] void stopWithMissingFile(std::string_view name, CallSite where);
    // A data file's error by how reading it ended; shownFile names the file.
    [[noreturn]] void stopOnReadError(ReadError error, int systemError, std::string_view shownFile, CallSite where);

    // The data folder and its files, and the random numbers' engine: their
    // library headers stay out of this one, which all the game includes.
    struct DataFiles;
    struct RandomEngine;

    Host& host_;
    std::unique_ptr<DataFiles> files_;

    Screen screen_{};
    Colors colors_{};
    TextCursor cursor_{};
    bool graphicsMode_ = false;
    bool screenChanged_ = true;  // drawn on since the host last saw the screen

    KeyBuffer keys_{};
    // Where the host hands its input: the key buffer, or a tracer before it.
    Trace* trace_ = nullptr;
    std::unique_ptr<TracedInput> tracedInput_;
    InputSink* input_ = &keys_;

    std::int64_t toneEndMicros_ = 0;
    std::int64_t clockOriginMicros_ = 0;   // host time at which the clock read clockBaseMicros_
    std::int64_t clockBaseMicros_ = 0;     // clock value, microseconds since midnight
    PassSchedule schedule_{};

    std::unique_ptr<RandomEngine> random_;
};

}  // namespace machine
