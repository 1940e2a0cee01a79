#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "machine/Spool.h"

// What is put aside comes back whole and in order, in pieces of any size,
// across the reading buffer's edges, and as often as it is asked for.
TEST(Spool, GivesBackEveryByteInOrder)
{
    for (std::size_t size : {0u, 1u, 65535u, 65536u, 65537u, 300001u}) {
        machine::Spool spool;
        std::string bytes;
        for (std::size_t i = 0; i < size; ++i)
            bytes += static_cast<char>('a' + i * 7 % 26 + (i % 1000 == 999 ? -97 : 0));  // a NUL now and then
        for (std::size_t at = 0; at < size; at += 1 + at % 40000)
            spool.append(std::string_view(bytes).substr(at, 1 + at % 40000));
        for (int copy = 0; copy < 2; ++copy) {
            std::ostringstream out;
            EXPECT_TRUE(spool.copyTo(out)) << size;
            EXPECT_EQ(out.str(), bytes) << size << " bytes, copy " << copy;
        }
        spool.append("more");
        std::ostringstream out;
        EXPECT_TRUE(spool.copyTo(out));
        EXPECT_EQ(out.str(), bytes + "more") << size;
    }
}
