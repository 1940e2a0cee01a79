/*
 * Cuts a practice log into sessions, each with its own text, identity and event count, and picks
 * which saves of a session to keep. sessionTextsOf does the cutting in one scan; sessionsKeptOnce
 * runs it on each text separately and lets keepEachSessionOnce choose among the results.
 * sessionKey turns an identity into a storage key, and the JSON functions write the results as one
 * string. No state is kept between calls.
 */
#include "practice/log/SessionTexts.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

std::string jsonString(std::string_view text)
{
    std::string json;
    json.reserve(text.size() + text.size() / 16 + 2);
    json += '"';
    // The runs between the characters JSON escapes go in whole: a session is
    // thousands of lines.
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be taken
        // for control characters, breaking UTF-8.
        if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20)
            continue;
        // run marks the first byte not yet copied. For x"y the quote at 1 copies x, moves run to 2
        // and adds its escape; the append after the loop brings y.
        json.append(text, run, i - run);
        run = i + 1;
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (c == '\n') {
            json += "\\n";  // every line's end: as short as JSON has it
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            json += escaped;
        }
    }
    // When the last byte was escaped, run equals text.size() and this adds nothing.
    json.append(text, run);
    return json + '"';
}

}  // namespace

SessionTexts sessionTextsOf(std::string_view log)
{
    SessionTexts texts;
    // The length stored is the scan's own count, events, not session.events.size(); identityOf
    // reads no more than the sessionOpeningEvents events asked for here.
    texts.error = scanPracticeLog(log, sessionOpeningEvents,
                                  [&](PracticeSession&& session, std::size_t events, std::string_view lines) {
                                      const bool hasGame =
                                          std::any_of(session.events.begin(), session.events.end(),
                                                      [](const PracticeEvent& e) { return e.kind == PracticeEventKind::Game; });
                                      texts.sessions.push_back(
                                          {std::string(lines), identityOf(session), events, hasGame, {}});
                                  },
                                  // Kept for a later program to report, and named in the view.
                                  [&](const LaterVersionSession& later) {
                                      // No opening is worked out, so player and id alone identify
                                      // this session, and hasGame is set without looking for a
                                      // Game event.
                                      texts.sessions.push_back({std::string(later.lines),
                                                                {later.player, later.id, 0},
                                                                0,
                                                                true,
                                                                laterSessionName(later)});
                                  });
    return texts;
}

std::vector<std::size_t> sessionsKeptOnce(std::string_view texts)
{
    std::vector<std::size_t> starts;
    // Headers are looked for only where a line begins. Each one starts a text that reaches to the
    // next header, and bytes before the first belong to no text.
    for (std::size_t at = 0; at < texts.size();) {
        if (isPracticeLog(texts.substr(at)))
            starts.push_back(at);
        const std::size_t newline = texts.find('\n', at);
        at = newline == std::string_view::npos ? texts.size() : newline + 1;
    }
    std::vector<SessionText> sessions;
    // places leads from an index in sessions back to one in starts: of three texts where the
    // middle one fails to read, places is {0, 2} and kept begins as {1}.
    std::vector<std::size_t> places, kept;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : texts.size();
        SessionTexts read = sessionTextsOf(texts.substr(starts[i], end - starts[i]));
        if (read.sessions.size() == 1 && !read.error) {
            places.push_back(i);
            sessions.push_back(std::move(read.sessions[0]));
        } else {
            kept.push_back(i);
        }
    }
    // Only indices are sorted and moved, so sessions stays in order while the two lambdas look
    // things up in it.
    std::vector<std::size_t> once(sessions.size());
    for (std::size_t i = 0; i < once.size(); ++i)
        once[i] = i;
    keepEachSessionOnce(
        once, [&](std::size_t i) -> const SessionIdentity& { return sessions[i].identity; },
        [&](std::size_t i) { return sessions[i].events; });
    for (std::size_t i : once)
        kept.push_back(places[i]);
    // The unreadable texts went in first and the others come grouped by player and id, so the sort
    // brings back the order of the texts.
    std::sort(kept.begin(), kept.end());
    return kept;
}

std::string sessionKey(const SessionIdentity& identity)
{
    std::string key = identity.player + '\n' + identity.id;
    // Sixteen digits with leading zeros; with the newline and the terminator they take 18 of the
    // 24 bytes.
    if (identity.opening != 0) {
        char opening[24];
        std::snprintf(opening, sizeof opening, "\n%016llx", static_cast<unsigned long long>(identity.opening));
        key += opening;
    }
    return key;
}

std::string exportFileName(std::string_view who, std::string_view date)
{
    std::string name = "velloquintarix-practice-";
    bool inRun = false;
    for (char c : who) {
        // The test is by byte, so a character of several UTF-8 bytes gives one '_'. "Ann  Lee!"
        // becomes "Ann_Lee_"; a '_' that was typed ends a run, so a blank after it adds another.
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (kept)
            name += c;
        else if (!inRun)
            name += '_';
        inRun = !kept;
    }
    return name + '-' + std::string(date) + ".vqp";
}

std::string sessionTextsJson(const SessionTexts& texts)
{
    std::string json = "{\"sessions\":[";
    for (std::size_t i = 0; i < texts.sessions.size(); ++i) {
        const SessionText& s = texts.sessions[i];
        // The comma is made a std::string because two string literals cannot be joined with +.
        json += std::string(i ? "," : "") + "{\"lines\":" + jsonString(s.lines) + ",\"player\":" +
                jsonString(s.identity.player) + ",\"id\":" + jsonString(s.identity.id) +
                ",\"key\":" + jsonString(sessionKey(s.identity)) + ",\"hasGame\":" + (s.hasGame ? "true" : "false") +
                ",\"leftOut\":" + jsonString(s.leftOut) + '}';
    }
    json += "],\"error\":";
    if (texts.error)
        json += "{\"line\":" + std::to_string(texts.error->line) + ",\"why\":" + jsonString(texts.error->why) + '}';
    else
        json += "null";
    return json + '}';
}

std::string placesJson(const std::vector<std::size_t>& places)
{
    std::string json = "[";
    for (std::size_t i = 0; i < places.size(); ++i)
        json += (i ? "," : "") + std::to_string(places[i]);
    return json + ']';
}

}  // namespace app
