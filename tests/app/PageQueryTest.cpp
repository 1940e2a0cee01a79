/*
 * Checks the way from a page's address to the command line and back: parsePageQuery turns the
 * query into arguments and two flags, test and trace, and pageQueryError rewords a command-line
 * error for someone who typed an address. The query's values are not judged here; "loud" is passed
 * on as a volume.
 */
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
    // The leading '?' may be missing. A switch is on when given bare or as 1, and off as 0. In
    // "%2B5+" the code gives a real plus and the bare '+' a space, hence "+5 ". A '%' without two
    // hex digits after it stays as written, so "%-1%+1%0x" changes in its '+' alone.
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
        // Percent-encoded as browsers and link makers write them.
        {"?seed=%31", {"--seed=1"}, false, false},
        {"?%73eed=4%32&m%75te=%31", {"--seed=42", "--mute"}, false, false},
        {"?volume=%2B5+", {"--volume=+5 "}, false, false},
        {"?seed=%3&volume=%zz1", {"--seed=%3", "--volume=%zz1"}, false, false},  // no code: kept as written
        {"?seed=%", {"--seed=%"}, false, false},
        {"?seed=%-1%+1%0x", {"--seed=%-1% 1%0x"}, false, false},
        // A name given again: the last one says it, and each option goes to the command line once.
        {"?mute=1&mute=0", {}, false, false},
        {"?mute=0&mute", {"--mute"}, false, false},
        {"?seed=1&volume=9&seed=2", {"--seed=2", "--volume=9"}, false, false},
        {"?test=1&test=0&trace=0&trace=1", {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        const app::PageQuery query = app::parsePageQuery(c.search);
        EXPECT_EQ(c.arguments, query.arguments);
        EXPECT_EQ(c.test, query.test);
        EXPECT_EQ(c.trace, query.trace);
    }
}

TEST(PageQuery, ErrorsAreSaidInTheAddresssWordsAndQuoteTheUsersTextCut)
{
    const std::string longNumber(60000, '7');
    // Exactly as long as the quoted text may be, so it stays whole; the 60000 digits are cut to
    // the same 40 and get the ellipsis.
    const std::string forty(40, '7');
    struct Case {
        std::string commandLineError;
        std::string pageError;
    };
    // The limit counts bytes: after 39 letters an accented one of two bytes would end at 41, so it
    // is dropped whole and 39 remain.
    const Case cases[] = {
        {"--volume takes a number from 0 to 100, not 'loud'", "volume takes a number from 0 to 100, not 'loud'"},
        // The user's own dashes stay.
        {"--seed takes a number from 0 to 65535, not '--5'", "seed takes a number from 0 to 65535, not '--5'"},
        {"--seed takes a number from 0 to 65535, not '" + forty + "'",
         "seed takes a number from 0 to 65535, not '" + forty + "'"},
        {"--seed takes a number from 0 to 65535, not '" + longNumber + "'",
         "seed takes a number from 0 to 65535, not '" + forty + "…'"},
        // Never in the middle of a character.
        {"--seed takes a number from 0 to 65535, not '" + std::string(39, 'x') + "ééé'",
         "seed takes a number from 0 to 65535, not '" + std::string(39, 'x') + "…'"},
    };
    for (const Case& c : cases) {
        // Shortened, so that a failure does not print the 60000 digits as its label.
        SCOPED_TRACE(c.commandLineError.substr(0, 80));
        EXPECT_EQ(c.pageError, app::pageQueryError(c.commandLineError));
    }
}

}  // namespace
