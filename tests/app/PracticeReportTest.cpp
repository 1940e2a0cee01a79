#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "app/PracticeChart.h"
#include "app/PracticeReport.h"
#include "app/PracticeSummary.h"
#include "app/ScriptRunner.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Records one of the whole-game scripts (seed 1) and returns its journal.
fs::path recordScript(const std::string& name, const fs::path& folder)
{
    app::Options options;
    options.headless = true;
    options.scriptFile = (fs::path(VQ_TEST_SOURCE_DIR) / "tests/app/scripts" / (name + ".txt")).string();
    options.seed = 1;
    options.recordFile = (folder / (name + ".vqj")).string();
    std::istringstream in;
    std::ostringstream out, err;
    app::runScript(options, VQ_TEST_DATA_DIR, {in, out, err});
    return *options.recordFile;
}

std::vector<std::vector<std::string>> csvRows(const std::string& csv)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(csv);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::istringstream fieldsIn(line);
        for (std::string field; std::getline(fieldsIn, field, ',');)
            fields.push_back(field);
        if (!line.empty() && line.back() == ',')
            fields.emplace_back();
        rows.push_back(fields);
    }
    return rows;
}

struct Reported {
    int status = -1;
    std::string out;
    std::string err;
};

Reported report(const std::vector<fs::path>& journals, bool csv, std::optional<std::string> chart = {})
{
    app::ReportRequest request;
    for (const fs::path& journal : journals)
        request.journals.push_back(journal.string());
    request.csv = csv;
    request.chartFile = std::move(chart);
    std::ostringstream out, err;
    Reported reported;
    reported.status = app::runReport(request, VQ_TEST_DATA_DIR, {out, err});
    reported.out = out.str();
    reported.err = err.str();
    return reported;
}

// The script's wave begins with sums 18, 10, 5, 9 and 17, the launcher under
// 1 + 9; it hits that ship with 10, misses the 5 + 4 that replaces it with 3,
// then lets a ship crash, and the second wave's five ships come.
TEST(PracticeReport, CountsTheFactsAndShotsTheScriptPlayed)
{
    const fs::path folder = testsupport::makeTempFolder();
    const Reported reported = report({recordScript("keyboard-hit-miss-crash", folder)}, true);
    EXPECT_EQ(reported.status, 0) << reported.err;
    const auto rows = csvRows(reported.out);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "record");
    std::vector<std::string> game = rows[1];
    EXPECT_EQ(game[1].size(), 10u) << "the date of the recording";
    game[1] = "";
    EXPECT_EQ(game, (std::vector<std::string>{"game", "", "09:00:01", "7", "9", "2", "keyboard", "1", "1", "unfinished",
                                              "", "", "", "", "", "", ""}));
    int shown = 0;
    for (std::size_t i = 2; i < rows.size(); ++i) {
        const auto& row = rows[i];
        ASSERT_EQ(row.size(), 17u);
        EXPECT_EQ(row[0], "fact");
        shown += std::stoi(row[13]);
        const std::string fact = row[10] + "+" + row[11];
        if (fact == "1+9") {
            EXPECT_EQ(row[14], "1") << "answered right once";
            EXPECT_EQ(row[15], "");
            EXPECT_GT(std::stod(row[16]), 0.05);
            EXPECT_LT(std::stod(row[16]), 0.5) << "typed and fired within a fifth of a second of the wave";
        } else if (fact == "5+4") {
            EXPECT_EQ(row[14], "0");
            EXPECT_EQ(row[15], "3") << "the wrong answer fired at it";
        } else {
            EXPECT_EQ(row[14], "0") << fact;
            EXPECT_EQ(row[15], "") << fact;
        }
    }
    EXPECT_EQ(shown, 11) << "five ships, the one after the hit, five of the second wave";
}

// In joystick mode the answer is the game's; a shot under another ship
// counts for that ship, with the game's answer as the wrong one.
TEST(PracticeReport, AJoystickShotCountsForTheShipItWasFiredAt)
{
    const fs::path folder = testsupport::makeTempFolder();
    const fs::path keyboard = recordScript("keyboard-hit-miss-crash", folder);
    const fs::path joystick = recordScript("joystick-game", folder);
    const Reported reported = report({keyboard, joystick}, false);
    EXPECT_EQ(reported.status, 0) << reported.err;
    const std::string& text = reported.out;
    EXPECT_TRUE(text.starts_with("Practice report of 2 journals: 3 games, 2 hits, 2 misses\n")) << text;
    EXPECT_NE(text.find("joystick     1       0  ended with T"), std::string::npos) << text;
    EXPECT_NE(text.find("8 + 0 = 8      2      0  13 "), std::string::npos) << text;
    EXPECT_NE(text.find("most missed: 5 + 4 (1 wrong), 8 + 0 (1 wrong)"), std::string::npos) << text;
    EXPECT_NE(text.find("slowest:     2 + 3 ("), std::string::npos) << text;
}

TEST(PracticeReport, AJournalThatDoesNotFitIsLeftOutWithStatus3)
{
    const fs::path folder = testsupport::makeTempFolder();
    const fs::path good = recordScript("keyboard-hit-miss-crash", folder);
    const fs::path bad = folder / "bad.vqj";
    std::ofstream(bad) << "velloquintarix journal 1\nprogram 0.1\nstart 0\n";
    const Reported reported = report({bad, good, folder / "missing.vqj"}, false);
    EXPECT_EQ(reported.status, app::exitJournalMisfit);
    EXPECT_TRUE(reported.out.starts_with("Practice report of 3 journals: 1 game, 1 hits, 1 misses")) << reported.out;
    EXPECT_NE(reported.err.find("bad.vqj:2: recorded by version 0.1"), std::string::npos) << reported.err;
    EXPECT_NE(reported.err.find("missing.vqj: cannot open the journal"), std::string::npos) << reported.err;
}

// A journal cut short in a game says the game is unfinished; one cut before
// any game says only that it was cut.
TEST(PracticeReport, AJournalCutShortSaysWhetherAGameWasLeftUnfinished)
{
    const fs::path folder = testsupport::makeTempFolder();
    const fs::path journal = recordScript("keyboard-hit-miss-crash", folder);
    std::ifstream in(journal);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const std::string headerOnly = text.substr(0, text.find("\ntime ") + 1);
    const std::string inGame = text.substr(0, text.find('\n', text.size() * 3 / 4) + 1);
    const struct {
        std::string text;
        const char* games;
        const char* says;
    } cases[] = {
        {headerOnly, "0 games", "it was cut short\n"},
        {inGame, "1 game", "its last game is unfinished\n"},
    };
    for (const auto& c : cases) {
        std::ofstream(folder / "cut.vqj") << c.text;
        const Reported reported = report({folder / "cut.vqj"}, false);
        EXPECT_EQ(reported.status, 0) << reported.err;
        EXPECT_NE(reported.out.find(c.games), std::string::npos) << reported.out;
        EXPECT_TRUE(reported.err.ends_with(std::string("before the program did: ") + c.says)) << reported.err;
    }
}

TEST(PracticeReport, FactsAreKnownShakyOrMissedByTheirShots)
{
    struct Case {
        app::Knowledge expected;
        int right;
        std::vector<int> wrong;
        std::vector<std::int64_t> times;
    };
    const std::optional<std::int64_t> slowAbove = 3000000;
    const std::vector<Case> cases = {
        {app::Knowledge::NotAnswered, 0, {}, {}},
        {app::Knowledge::Known, 2, {}, {1000000, 2000000}},
        {app::Knowledge::Shaky, 1, {}, {4000000}},
        {app::Knowledge::Shaky, 2, {7}, {1000000, 1000000}},
        {app::Knowledge::Missed, 1, {7}, {1000000}},
        {app::Knowledge::Missed, 0, {3, 4}, {}},
    };
    for (const Case& c : cases) {
        app::FactTally fact;
        fact.shown = 3;
        fact.right = c.right;
        fact.wrongAnswers = c.wrong;
        fact.rightShotMicros = c.times;
        EXPECT_EQ(app::knowledgeOf(fact, slowAbove), c.expected) << c.right << " right, " << c.wrong.size() << " wrong";
    }
    EXPECT_EQ(app::medianMicros({5, 1, 3}), 3);
    EXPECT_EQ(app::medianMicros({4, 1, 3, 2}), 2);
}

// The chart shows each fact in its cell, the colour of how well it is known.
TEST(PracticeReport, ChartColoursEachFactsCell)
{
    app::PracticeLog log;
    log.games.resize(1);
    log.fact(3, 4).right = 1;
    log.fact(3, 4).rightShotMicros = {1000000};
    log.fact(7, 8).wrongAnswers = {14};
    const machine::Screen chart = app::practiceChart(log);
    // Counts the cell's pixels of each colour.
    auto cellColours = [&](int a, int b) {
        std::array<int, 4> count{};
        for (int y = 24 + a * 14 + 1; y < 24 + a * 14 + 13; ++y)
            for (int x = 48 + b * 24 + 1; x < 48 + b * 24 + 23; ++x)
                ++count[chart.at(x, y)];
        return count;
    };
    EXPECT_GT(cellColours(3, 4)[1], 150) << "green: known";
    EXPECT_GT(cellColours(7, 8)[2], 150) << "red: missed";
    EXPECT_EQ(cellColours(5, 5)[1] + cellColours(5, 5)[2], 0) << "not shot at: no colour";

    const fs::path file = testsupport::makeTempFolder() / "chart.png";
    std::string why;
    EXPECT_TRUE(app::writePracticeChart(log, file, {}, why)) << why;
    EXPECT_GT(fs::file_size(file), 100u);
}

}  // namespace

namespace {

// A session that passes midnight dates its later games a day on.
TEST(PracticeReport, AGameAfterMidnightHasTheNextDate)
{
    app::PracticeLog log;
    log.games.push_back({"2026-12-31", (23 * 3600 + 59 * 60) * 1000000LL});
    log.games.push_back({"2026-12-31", (25 * 3600 + 2) * 1000000LL});
    const std::string text = app::practiceText(log, 1);
    EXPECT_NE(text.find("2026-12-31  23:59:00"), std::string::npos) << text;
    EXPECT_NE(text.find("2027-01-01  01:00:02"), std::string::npos) << text;
}

}  // namespace
