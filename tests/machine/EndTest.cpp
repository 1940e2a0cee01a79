#include <gtest/gtest.h>

#include <regex>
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
    machine.printText("SCORE", NewLine::No);
    auto ending = runToEnd([&] { machine.stopWithError("Overflow"); });

    EXPECT_TRUE(ending.ended);
    EXPECT_EQ(ending.exitStatus, 1);
    std::smatch found;
    ASSERT_TRUE(std::regex_match(ending.standardError, found, std::regex("Overflow at address ([0-9A-F]{4}:[0-9A-F]{4})\n")))
        << ending.standardError;
    // A new line, the report on row 4, then two new lines.
    EXPECT_TRUE(showsText(machine.screen(), 3, 12, "SCORE"));
    EXPECT_TRUE(showsText(machine.screen(), 4, 1, "Overflow at address " + found[1].str()));
    EXPECT_EQ(machine.textCursor(), (TextCursor{6, 1}));
    EXPECT_TRUE(host.reportShown());
}

TEST_F(EndTest, TheAddressTellsCallersApart)
{
    auto first = runToEnd([&] { machine.stopWithError("Overflow"); });
    auto second = runToEnd([&] { machine.stopWithError("Overflow"); });
    EXPECT_NE(first.standardError, second.standardError);
}

TEST_F(EndTest, AReportOnTheBottomRowsScrollsLikeAnyText)
{
    machine.setTextPosition(25, 30);
    auto ending = runToEnd([&] { machine.stopWithError("Input past end"); });
    ASSERT_TRUE(ending.ended);
    // Each of the three new lines from the bottom scrolls: the report, written
    // on row 24, ends up two rows higher.
    EXPECT_TRUE(showsText(machine.screen(), 22, 1, "Input past end at address "));
    EXPECT_TRUE(showsText(machine.screen(), 23, 1, std::string(40, ' ')));
    EXPECT_EQ(machine.textCursor(), (TextCursor{24, 1}));
}

TEST_F(EndTest, TheEndsCloseTheImageFile)
{
    machinetest::DataFolder folder;
    folder.write("IMAGES.DAT", "1,2,3");

    machine::headless::HeadlessHost otherHost;
    machine::Machine m{otherHost, folder.path};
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
        auto afterwards = runToEnd([&] { m.readInteger(); });
        EXPECT_EQ(machinetest::reportedMessage(afterwards), "Bad file mode") << "file left open";
    }
}

}  // namespace
