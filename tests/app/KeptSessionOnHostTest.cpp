#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/KeptSessionOnHost.h"
#include "machine/headless/HeadlessHost.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A game started from the desktop's menu has nobody reading standard error:
// a session that cannot be kept, at its start or later, is said in the
// window's title, as a failed recording is.
TEST(KeptSessionOnHost, ASessionThatCannotBeKeptIsSaidInTheWindowsTitle)
{
    const fs::path folder = testsupport::makeTempFolder();
    std::ofstream(folder / "file") << "x";
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::string saved = before ? before : "";
    const std::vector<std::string> notKept{std::string(app::practiceNotKeptTitleWords)};

    // At its start: the folder cannot be made.
    ::setenv("XDG_DATA_HOME", (folder / "file").c_str(), 1);
    {
        machine::headless::HeadlessHost host;
        std::ostringstream err;
        EXPECT_FALSE(app::keepSessionOn(host, std::string("Ann"), err));
        EXPECT_EQ(host.titleWords(), notKept);
        EXPECT_NE(err.str().find("cannot keep the practice session"), std::string::npos) << err.str();
    }

    // Later: the disk refuses its lines.
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        machine::headless::HeadlessHost host;
        std::ostringstream err;
        auto kept = app::keepSessionOn(host, std::string("Ann"), err);
        if (!kept || !host.titleWords().empty())
            ::_exit(10);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        kept->keeping.sink("1000 game 7 9 2 keys\n");
        kept->keeping.sink("1000 wave 1\n");
        ::_exit(host.titleWords() == notKept ? 0 : 11);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    if (before)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
