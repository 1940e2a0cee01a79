#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

app::ParseResult parse(std::vector<std::string_view> args) { return app::parseCommandLine(args); }

TEST(CommandLine, NoArgumentsIsThePlainGame)
{
    auto r = parse({});
    EXPECT_EQ(r.error, "");
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.dataFolder);
    EXPECT_EQ(r.options.volume, 30);
}

TEST(CommandLine, ValuesInBothForms)
{
    auto r = parse({"--data", "some/where", "--scale=3", "--volume", "0", "--mute", "--fullscreen"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(*r.options.dataFolder, "some/where");
    EXPECT_EQ(r.options.scale, 3);
    EXPECT_EQ(r.options.volume, 0);
    EXPECT_TRUE(r.options.mute);
    EXPECT_TRUE(r.options.fullscreen);

    auto h = parse({"--headless", "--seed", "65535", "--script", "-"});
    ASSERT_EQ(h.error, "");
    EXPECT_EQ(*h.options.seed, 65535);
    EXPECT_EQ(*h.options.scriptFile, "-");
}

TEST(CommandLine, BadCommandLinesAreRefusedWithAReason)
{
    const std::vector<std::vector<std::string_view>> bad = {
        {"--bogus"},          {"extra"},          {"--scale", "0"},        {"--scale", "2x"},
        {"--volume", "101"},  {"--volume"},       {"--seed", "-1"},        {"--data"},
        {"--mute=yes"},       {"--headless"},     {"--script", "s.txt"},   {"--data="},
    };
    for (const auto& args : bad) {
        auto r = parse(args);
        EXPECT_NE(r.error, "") << args.front();
    }
}

}  // namespace
