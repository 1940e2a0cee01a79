#include <array>
#include <charconv>

#include "machine/ErrorMessages.h"
#include "machine/Machine.h"
#include "machine/RandomNumbers.h"

namespace machine {

namespace {

constexpr std::int64_t microsPerSecond = 1000000;
constexpr std::int64_t microsPerDay = 24 * 3600 * microsPerSecond;

// Hours, minutes and seconds of one or two digits, separated by ":" or ".".
std::optional<std::array<int, 3>> parseTime(std::string_view text)
{
    std::array<int, 3> fields{};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < fields.size(); ++i) {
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
    return fields;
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
    if (!time || (*time)[0] > 23 || (*time)[1] > 59 || (*time)[2] > 59)
        stopWithError(errors::illegalFunctionCall, where);
    clockOriginMicros_ = host_.nowMicros();
    clockBaseMicros_ = (((*time)[0] * 60LL + (*time)[1]) * 60 + (*time)[2]) * microsPerSecond;
}

void Machine::expectIdlePasses(int passes, std::string_view clockLimit)
{
    idlePassesAhead_ = 0;
    auto limit = parseTime(clockLimit);
    if (!limit || passes <= 0)
        return;
    // The clock text is rounded: it reads the limit from half a second before.
    const std::int64_t limitMicros = (((*limit)[0] * 60LL + (*limit)[1]) * 60 + (*limit)[2]) * microsPerSecond;
    idleUntilMicros_ = clockOriginMicros_ + (limitMicros - microsPerSecond / 2 - clockBaseMicros_);
    idlePassesAhead_ = passes;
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
