/*
 * Checks how a practice log, one text holding several sessions, is split, cleared of double saves,
 * turned into JSON and named for export. The logs are put together from a header and an opening,
 * so two sessions can differ in one thing at a time: player, id, first ship or length. Sessions
 * are referred to by their place in the log, counted from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "practice/log/SessionTexts.h"

namespace {

// Five lines, each ended by a newline, so that texts can be joined end to end; the line number of
// the error below counts on that.
std::string header(const std::string& player, const std::string& id)
{
    return "velloquintarix practice 1\nprogram 1.0.0\nplayer " + player + "\nsession " + id +
           "\nstart 2026-12-21 09:30:00.000\n";
}

const std::string opening =
    "0 game 7 9 2 keys\n0 wave 1\n0 ship 1 1 1\n0 ship 2 1 2\n0 ship 3 1 3\n0 ship 4 1 4\n0 ship 5 1 5\n0 at 1\n";

// The page keeps each session as a text of its own; which of them are one
// session saved twice is the game's rule, the report's.
TEST(SessionTexts, EachSessionIsKeptOnceAndTwoPlayersAreNeverOne)
{
    // The longer save only adds an event after the same opening, whereas the other run has the
    // same player and id but 2 + 2 in its first ship.
    const std::string ann = header("Ann", "s1") + opening, annLonger = ann + "100 hit 1 2\n";
    const std::string bo = header("Bo", "s1") + opening;
    const std::string other = header("Ann", "s1") + "0 game 7 9 2 keys\n0 wave 1\n0 ship 1 2 2\n0 ship 2 1 2\n"
                              "0 ship 3 1 3\n0 ship 4 1 4\n0 ship 5 1 5\n0 at 1\n";
    struct Case {
        std::vector<std::string> texts;
        std::vector<std::size_t> kept;
        const char* why;
    };
    // Player, id and opening must all agree for two texts to be one session. The longest is then
    // kept wherever it stands, and the first of equal ones.
    const Case cases[] = {
        {{ann, ann}, {0}, "the same save twice: the first"},
        {{ann, annLonger}, {1}, "the longer save"},
        {{annLonger, ann}, {0}, "the longer save, kept before"},
        {{ann, bo}, {0, 1}, "two players' sessions of one id"},
        {{ann, other}, {0, 1}, "one id, another opening: two runs in virtual time"},
        {{header("Ann", "s2"), ann, "velloquintarix practice 1\nnot a header\n"}, {0, 1, 2},
         "a session without events is like any, but of another id; a text that does not read stays"},
    };
    for (const Case& c : cases) {
        std::string texts;
        for (const std::string& t : c.texts)
            texts += t;
        EXPECT_EQ(app::sessionsKeptOnce(texts), c.kept) << c.why;
    }
}

TEST(SessionTexts, ALogReadsAsItsSessionsWithTheirPlayersKeysAndError)
{
    // The quotes in the first name are there for the JSON below. The last session has a ship
    // before any game, which is the error expected.
    const std::string log = header("Ann \"A\"", "s1") + opening + header("Bo", "s2") + "0 game 7 9 2 keys\n" +
                            header("Cy", "s3") + "0 ship 1 1 1\n";
    const app::SessionTexts texts = app::sessionTextsOf(log);
    ASSERT_EQ(texts.sessions.size(), 2u);
    EXPECT_EQ(texts.sessions[0].lines, header("Ann \"A\"", "s1") + opening);
    EXPECT_EQ(texts.sessions[1].identity.player, "Bo");
    EXPECT_TRUE(texts.sessions[1].hasGame);
    EXPECT_FALSE(app::sessionTextsOf(header("Di", "s4")).sessions.at(0).hasGame);
    // Player and id are joined by a newline, which neither can contain, each being read from one
    // line.
    EXPECT_EQ(app::sessionKey(texts.sessions[1].identity), "Bo\ns2") << "too short to have an opening";
    ASSERT_TRUE(texts.error);
    EXPECT_EQ(texts.error->line, 25);
    const std::string json = app::sessionTextsJson(texts);
    EXPECT_NE(json.find("\"player\":\"Ann \\\"A\\\"\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"id\":\"s2\",\"key\":\"Bo\\ns2\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"error\":{\"line\":25,\"why\":\"\\\"ship\\\" outside a game\"}"), std::string::npos) << json;
    EXPECT_EQ(app::placesJson({0, 2}), "[0,2]");
}

// The page keeps a later version's session (a later page reports it) and
// names it; the sessions around it read as ever.
TEST(SessionTexts, ALaterVersionsSessionIsKeptAndNamed)
{
    // The event is one that no other log here has, yet it must not raise an error as the misplaced
    // ship does above: the version decides first, and the lines are kept as they came.
    const std::string later = "velloquintarix practice 9\nplayer Cy\nsession 20270301-feedfacefeedface\n0 fly 1\n";
    const app::SessionTexts texts = app::sessionTextsOf(header("Ann", "s1") + opening + later + header("Bo", "s2") + opening);
    ASSERT_FALSE(texts.error);
    ASSERT_EQ(texts.sessions.size(), 3u);
    EXPECT_EQ(texts.sessions[1].lines, later);
    EXPECT_EQ(texts.sessions[1].identity.player, "Cy");
    EXPECT_EQ(texts.sessions[1].leftOut,
              "session 20270301-feedfacefeedface of Cy: written in version 9 of the practice log; this program reads up to 2");
    EXPECT_TRUE(texts.sessions[0].leftOut.empty());
    // Double saves are found even for a session that is left out of the reading.
    EXPECT_EQ(app::sessionsKeptOnce(later + later), (std::vector<std::size_t>{0})) << "saved twice, kept once";
}

TEST(SessionTexts, AnExportFileIsNamedByItsPlayerAndDate)
{
    // A run of other characters becomes one underscore, however long: the space, ampersand and
    // space in "Ann & Bo", or the two bytes of ë. Letters, digits, hyphens and underscores stay.
    const std::pair<const char*, const char*> cases[] = {
        {"Player 1", "velloquintarix-practice-Player_1-20270102.vqp"},
        {"all", "velloquintarix-practice-all-20270102.vqp"},
        {"Ann & Bo", "velloquintarix-practice-Ann_Bo-20270102.vqp"},
        {"Zo\xc3\xab", "velloquintarix-practice-Zo_-20270102.vqp"},
        {"../up", "velloquintarix-practice-_up-20270102.vqp"},
        {"a-b_c", "velloquintarix-practice-a-b_c-20270102.vqp"},
    };
    for (const auto& [who, name] : cases)
        EXPECT_EQ(app::exportFileName(who, "20270102"), name) << who;
}

}  // namespace
