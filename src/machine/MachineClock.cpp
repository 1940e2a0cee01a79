#include <charconv>

#include "machine/ErrorMessages.h"
#include "machine/Machine.h"
#include "machine/RandomNumbers.h"

namespace machine {

namespace {

// Hours, minutes and seconds of one or two digits, separated by ":" or ".".
std::optional<ClockTime> parseTime(std::string_view text)
{
    int fields[3] = {};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (p == end || (*p != ':' && *p != '.'))
                return std::nullopt;
            ++p;
        }
        const char* digits = p;
        auto [next, error] = std::from_chars(p, end, fields[i]);
        if (error != std::errc{} || next - digits > 2 || *digits == '-' || *digits == '+')
            return std::nullopt;
        p = next;
    }
    if (p != end)
        return std::nullopt;
    return ClockTime{fields[0], fields[1], fields[2]};
}

}  // namespace

void Machine::startClock()
{
    clockOriginMicros_ = host_.nowMicros();
    clockBaseMicros_ = host_.timeOfDayAtStartMicros() % microsPerDay;
}

void Machine::setClock(std::string_view text, CallSite where)
{
    auto time = parseTime(text);
    if (!time || time->hours > 23 || time->minutes > 59 || time->seconds > 59)
        stopWithError(errors::illegalFunctionCall, where);
    clockOriginMicros_ = host_.nowMicros();
    clockBaseMicros_ = microsSinceMidnight(*time);
}

void Machine::expectIdlePasses(int passes, std::optional<ClockTime> clockLimit)
{
    if (!clockLimit) {
        promiseIdlePasses(schedule_, 0, 0);
        return;
    }
    // The clock text is rounded: it reads the limit from half a second before.
    const std::int64_t limitMicros = microsSinceMidnight(*clockLimit) - microsPerSecond / 2;
    promiseIdlePasses(schedule_, passes, clockOriginMicros_ + (limitMicros - clockBaseMicros_));
}

std::string Machine::clockText()
{
    const std::int64_t micros = (clockBaseMicros_ + gameNowMicros() - clockOriginMicros_) % microsPerDay;
    const std::int64_t hundredths = micros / 10000;
    // Rounded to the nearest second; the hour is not wrapped, so the last half
    // second of the day reads 24:00:00.
    const std::int64_t seconds = hundredths / 100 + (hundredths % 100 >= 50 ? 1 : 0);
    // Read on every play-loop pass, so written without a formatting library.
    const std::int64_t fields[3] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
    std::string text = "00:00:00";
    for (int i = 0; i < 3; ++i) {
        text[3 * i] = static_cast<char>('0' + fields[i] / 10);
        text[3 * i + 1] = static_cast<char>('0' + fields[i] % 10);
    }
    return text;
}

}  // namespace machine
