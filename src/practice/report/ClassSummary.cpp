/*
 * Boils one player's tally and a report window down to the figures of a ChildSummary, with the
 * date arithmetic that this takes. Window checks compare dates as text, while weeks and gaps are
 * reckoned in days since 1970-01-01; dayNumber and dateOfDay lead from one form to the other.
 * summariseChild walks the sessions twice, first for the totals and then week by week, and both
 * walks need them in date order, oldest first.
 */
#include "practice/report/ClassSummary.h"

#include <algorithm>
#include <chrono>

#include "machine/CalendarDate.h"

namespace app {

namespace {

constexpr std::int64_t daysPerWeek = 7;

}  // namespace

bool inWindow(const std::string& date, const ReportWindow& window)
{
    // YYYY-MM-DD text sorts as the calendar does, so no parsing is needed. Both ends count as
    // inside; a missing from or an empty to leaves that end open.
    return (!window.from || date >= *window.from) && (window.to.empty() || date <= window.to);
}

bool inWindow(const std::optional<Day>& date, std::string_view undated, const ReportWindow& window)
{
    return inWindow(dayText(date, undated), window);
}

std::optional<std::int64_t> dayNumber(const std::optional<Day>& date)
{
    if (!date)
        return std::nullopt;
    return std::chrono::sys_days{*date}.time_since_epoch().count();
}

std::optional<std::int64_t> dayNumber(const std::string& date)
{
    // Checked first, because the fixed positions below and stoi, which throws on text without
    // digits, need the exact layout.
    if (!machine::isCalendarDate(date))
        return std::nullopt;
    const std::chrono::year_month_day day{std::chrono::year{std::stoi(date.substr(0, 4))},
                                          std::chrono::month{static_cast<unsigned>(std::stoi(date.substr(5, 2)))},
                                          std::chrono::day{static_cast<unsigned>(std::stoi(date.substr(8, 2)))}};
    return std::chrono::sys_days{day}.time_since_epoch().count();
}

std::string dateOfDay(std::int64_t day)
{
    return dayText(Day{std::chrono::sys_days{std::chrono::days{day}}});
}

// The remainder of a negative number is negative in C++, hence the second round: day 0 gives -4,
// then 3, so its Monday is day -3.
std::int64_t mondayOf(std::int64_t day)
{
    // 1970-01-01 was a Thursday: day 4 is a Monday.
    const std::int64_t sinceMonday = ((day - 4) % daysPerWeek + daysPerWeek) % daysPerWeek;
    return day - sinceMonday;
}

ChildSummary summariseChild(const PlayerTally& player, const ReportWindow& window)
{
    ChildSummary child;
    child.name = player.name;
    // Addends run from 0, so a largest addend of 9 gives 10 * 10 = 100 sums.
    child.sumsInRange = (player.largestAddend + 1) * (player.largestAddend + 1);
    child.fluentNow = fluentCount(player);

    // Without a day of its own, the report's today is the child's last day played.
    const std::string to = !window.to.empty() || player.sessions.empty()
                               ? window.to
                               : dayText(player.sessions.back().date, undatedSession);
    // Day 0 stands in where there is no calendar date to read.
    const std::int64_t today = dayNumber(to).value_or(0);
    const std::int64_t thisMonday = mondayOf(today);
    int fluentBeforeThisWeek = 0;
    std::optional<std::int64_t> firstWeek;
    for (const SessionRow& s : player.sessions) {
        const std::optional<std::int64_t> day = dayNumber(s.date);
        if (!day)
            continue;
        // Comes before the window check, so that play before the window still counts towards the
        // starting level. The last such session wins.
        if (*day < thisMonday)
            fluentBeforeThisWeek = s.fluentSoFar;
        if (!inWindow(s.date, undatedSession, window))
            continue;
        ++child.sessions;
        child.playedMs += s.playedMs;
        if (*day >= thisMonday)
            child.thisWeekMs += s.playedMs;
        else if (*day >= thisMonday - daysPerWeek)
            child.lastWeekMs += s.playedMs;
        if (!firstWeek)
            firstWeek = mondayOf(*day);
    }
    // With no session before this week the starting level is 0, and all that is fluent counts as
    // gained.
    child.fluentChangeThisWeek = child.fluentNow - fluentBeforeThisWeek;
    if (!player.sessions.empty()) {
        child.lastPlayed = dayText(player.sessions.back().date, undatedSession);
        if (const auto last = dayNumber(*child.lastPlayed))
            child.daysSincePlayed = today - *last;
    }
    // A child without a dated last session counts as absent too.
    child.absent = !child.daysSincePlayed || *child.daysSincePlayed > absentAfterDays;

    // The weeks from the window's first (or the first played in it) to this one.
    if (window.from)
        if (const auto from = dayNumber(*window.from))
            firstWeek = mondayOf(*from);
    if (firstWeek) {
        // Kept across the weeks: the break below leaves a session for the week it belongs to, so
        // none is counted twice.
        std::size_t next = 0;  // the first session not yet counted in a week
        int fluent = 0;
        for (std::int64_t monday = *firstWeek; monday <= thisMonday; monday += daysPerWeek) {
            WeekPoint week{dateOfDay(monday)};
            for (; next < player.sessions.size(); ++next) {
                const SessionRow& s = player.sessions[next];
                const std::optional<std::int64_t> day = dayNumber(s.date);
                if (day && *day >= monday + daysPerWeek)
                    break;
                // Taken even from undated sessions and those outside the window. A week without
                // play so repeats the level before it, and the first week starts from what was
                // known earlier.
                fluent = s.fluentSoFar;
                if (day && *day >= monday && inWindow(s.date, undatedSession, window)) {
                    ++week.sessions;
                    week.playedMs += s.playedMs;
                }
            }
            week.fluentAtEnd = fluent;
            child.weeks.push_back(week);
        }
    }

    for (FactRef f : factsToPractise(player)) {
        // Whatever is not Slow goes to wrong; each list keeps the order of factsToPractise.
        const Fluency state = fluencyOf(player.fact(f.a, f.b));
        (state == Fluency::Slow ? child.slow : child.wrong).push_back(f);
    }
    child.largestAddend = player.largestAddend;
    for (std::size_t f = 0; f < player.facts.size(); ++f)
        child.states[f] = fluencyOf(player.facts[f]);
    return child;
}

}  // namespace app
