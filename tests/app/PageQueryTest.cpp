#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PageQuery.h"

namespace {

using Arguments = std::vector<std::string>;

TEST(PageQuery, TheAddressGivesTheCommandLinesOptions)
{
    struct Case {
        const char* search;
        Arguments arguments;
        bool test;
        bool trace;
    };
    const Case cases[] = {
        {"", {}, false, false},
        {"?", {}, false, false},
        {"?seed=42", {"--seed=42"}, false, false},
        {"seed=42&volume=80", {"--seed=42", "--volume=80"}, false, false},
        {"?mute=1&test=1", {"--mute"}, true, false},
        {"?mute&trace", {"--mute"}, false, true},
        {"?mute=0&test=0", {}, false, false},
        {"?utm_source=school&seed=3&&x=", {"--seed=3"}, false, false},  // others are left alone
        {"?volume=loud", {"--volume=loud"}, false, false},              // which the command line refuses
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        const app::PageQuery query = app::parsePageQuery(c.search);
        EXPECT_EQ(c.arguments, query.arguments);
        EXPECT_EQ(c.test, query.test);
        EXPECT_EQ(c.trace, query.trace);
    }
}

}  // namespace
