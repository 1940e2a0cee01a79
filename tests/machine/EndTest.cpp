/*
 * Checks how a program ends: by an error report with status 1 or by an orderly exit with status 0.
 * runToEnd runs a call and collects the end it causes, with the exit status and what went to
 * standard error; the tests then compare that with the screen, the cursor and the host. The report
 * carries an address built from the place of the call, and several tests take it apart with
 * regular expressions. Either end also closes the image file.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <regex>
#include <set>
#include <string>

#include "MachineTestSupport.h"

namespace {

using machine::NewLine;
using machine::TextCursor;
using machinetest::MachineFixture;
using machinetest::runToEnd;
using machinetest::showsText;

using EndTest = MachineFixture;

TEST_F(EndTest, StopWithErrorWritesTheReportAtTheCursorAndEndsWithStatusOne)
{
    machine.setTextPosition(3, 12);
    // NewLine::No leaves the cursor behind the word on row 3, so the report has to begin a new
    // line itself.
    machine.printText("SCORE", NewLine::No);
    auto ending = runToEnd([&] { machine.stopWithError("Overflow"); });

    EXPECT_TRUE(ending.ended);
    EXPECT_EQ(ending.exitStatus, 1);
    std::smatch found;
    ASSERT_TRUE(std::regex_match(ending.standardError, found, std::regex("velloquintarix: Overflow at address ([0-9A-F]{4}:[0-9A-F]{4})\n")))
        << ending.standardError;
    // A new line, the report on row 4, then two new lines.
    EXPECT_TRUE(showsText(machine.screen(), 3, 12, "SCORE"));
    // The address on the screen must be the very one captured from standard error.
    EXPECT_TRUE(showsText(machine.screen(), 4, 1, "Overflow at address " + found[1].str()));
    EXPECT_EQ(machine.textCursor(), (TextCursor{6, 1}));
    EXPECT_TRUE(host.reportShown());
}

TEST_F(EndTest, TheAddressTellsCallersApart)
{
    // The two calls match in everything but their source line, so they must stay on separate
    // lines.
    auto first = runToEnd([&] { machine.stopWithError("Overflow"); });
    auto second = runToEnd([&] { machine.stopWithError("Overflow"); });
    EXPECT_NE(first.standardError, second.standardError);
}

// Every operation that can refuse its arguments or its data reports the line
// that called it, so that two failing calls of the game never look alike.
TEST(ErrorAddress, NamesTheLineOfTheFailingCall)
{
    machinetest::DataFolder folder;
    folder.write("BAD.SCR", "not a picture");
    folder.write("BIG.DAT", "40000");
    // Nine words are far too few for the 100 x 100 pixels asked for below, which makes that
    // capture fail.
    std::array<std::int16_t, 9> words{};
    const std::array<std::int16_t, 9> glyph{14, 7};
    struct Case {
        int line;
        std::function<void(machine::Machine&)> call;
    };
    // Each entry must stay on a single source line: __LINE__ is compared with the line of the call
    // inside the lambda, and a break between them would make the two differ.
    const Case cases[] = {
        {__LINE__, [](machine::Machine& m) { m.setColors(-1, 0); }},
        {__LINE__, [](machine::Machine& m) { m.setTextPosition(0, 1); }},
        {__LINE__, [&](machine::Machine& m) { m.captureImage(0, 0, 99, 99, 402, words); }},
        {__LINE__, [&](machine::Machine& m) { m.drawImage(319, 0, glyph, machine::DrawMode::Xor); }},
        {__LINE__, [](machine::Machine& m) { m.playTone(30, 1); }},
        {__LINE__, [](machine::Machine& m) { m.setClock("25:00:00"); }},
        {__LINE__, [](machine::Machine& m) { m.loadPicture("BAD.SCR"); }},
        {__LINE__, [](machine::Machine& m) { m.openImageFile("MISSING.DAT"); }},
        {__LINE__, [](machine::Machine& m) { m.openImageFile("BIG.DAT"), m.readInteger(); }},
        {__LINE__, [](machine::Machine& m) { m.stopWithError("Overflow"); }},
    };
    std::set<std::string> segments;
    for (const Case& c : cases) {
        // Each call ends its program, so every case gets a machine of its own.
        machine::headless::HeadlessHost host;
        machine::Machine m{host, folder.path};
        m.enterGraphicsMode();
        auto ending = runToEnd([&] { c.call(m); });
        std::smatch found;
        ASSERT_TRUE(std::regex_search(ending.standardError, found, std::regex("at address ([0-9A-F]{4}):([0-9A-F]{4})")))
            << ending.standardError;
        EXPECT_EQ(std::stoi(found[2].str(), nullptr, 16), c.line) << ending.standardError;
        segments.insert(found[1].str());
    }
    EXPECT_EQ(segments.size(), 1u) << "the segment names the calling file";
}

TEST_F(EndTest, AReportOnTheBottomRowsScrollsLikeAnyText)
{
    // The first new line scrolls and puts the report on row 24. The two after it lift the report
    // to row 22, leaving row 23 blank and the cursor on row 24.
    machine.setTextPosition(25, 30);
    auto ending = runToEnd([&] { machine.stopWithError("Input past end"); });
    ASSERT_TRUE(ending.ended);
    // Each of the three new lines from the bottom scrolls: the report, written
    // on row 24, ends up two rows higher.
    EXPECT_TRUE(showsText(machine.screen(), 22, 1, "Input past end at address "));
    // Forty blanks span the whole row, 320 pixels at 8 a character.
    EXPECT_TRUE(showsText(machine.screen(), 23, 1, std::string(40, ' ')));
    EXPECT_EQ(machine.textCursor(), (TextCursor{24, 1}));
}

TEST_F(EndTest, TheEndsCloseTheImageFile)
{
    machinetest::DataFolder folder;
    folder.write("IMAGES.DAT", "1,2,3");

    machine::headless::HeadlessHost otherHost;
    machine::Machine m{otherHost, folder.path};
    // The orderly end goes first, while this host has not yet been shown a report. The same
    // machine serves both turns, so a file must also open again after an end.
    for (bool orderly : {true, false}) {
        m.openImageFile("IMAGES.DAT");
        EXPECT_EQ(m.readInteger(), 1);
        auto ending = runToEnd([&] {
            if (orderly)
                m.exitProgram();
            else
                m.stopWithError("Illegal function call");
        });
        EXPECT_EQ(ending.exitStatus, orderly ? 0 : 1);
        EXPECT_EQ(otherHost.reportShown(), !orderly);
        if (orderly) {
            EXPECT_EQ(ending.standardError, "");
        }
        // Were the file still open, this would read the 2 and not end at all.
        auto afterwards = runToEnd([&] { m.readInteger(); });
        EXPECT_EQ(machinetest::reportedMessage(afterwards), "Bad file mode") << "file left open";
    }
}

}  // namespace
