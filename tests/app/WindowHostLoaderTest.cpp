/*
 * Tests how the loader finds, checks and opens the window module, a shared library kept apart from
 * the game. windowModuleCandidates works out the folders to search, and openWindowHost takes the
 * first module found in them or throws. The failing cases go through openingError and compare its
 * text; where they list a good folder second, they show that the loader does not move on to it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/WindowHostLoader.h"
#include "support/TestSupport.h"

namespace {

using Paths = std::vector<std::filesystem::path>;

// The folder of this build's real window module, and of one of another version.
const std::filesystem::path builtModules = VQ_TEST_WINDOW_MODULE_DIR;
const std::filesystem::path otherVersionModule = VQ_TEST_OTHER_VERSION_MODULE_DIR;

// Sets an environment variable for the test's length.
class ScopedVariable {
public:
    // The old value is copied before setenv runs, as the pointer from getenv may not outlive the
    // change. old_ stays empty when the variable was not set, and the destructor then removes the
    // variable.
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedVariable()
    {
        if (old_.empty())
            unsetenv(name_);
        else
            setenv(name_, old_.c_str(), 1);
    }

private:
    // Just the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::string old_;
};

// What openWindowHost threw; empty when it made a host.
std::string openingError(const Paths& folders)
{
    // A host that does open is discarded at once. Exceptions other than std::runtime_error pass
    // through and fail the test.
    try {
        app::openWindowHost(folders, {});
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

TEST(WindowHostLoader, BesideTheBinaryThenTheInstalledFolderFromItThenTheConfiguredOne)
{
    // The relative folder is taken from the binary's own folder and tidied: /opt/vq/bin with
    // ../lib/velloquintarix becomes /opt/vq/lib/velloquintarix. Without a path to the binary both
    // folders derived from it drop out.
    EXPECT_EQ(app::windowModuleCandidates("/opt/vq/bin/velloquintarix", "../lib/velloquintarix",
                                          "/usr/lib/velloquintarix"),
              (Paths{"/opt/vq/bin", "/opt/vq/lib/velloquintarix", "/usr/lib/velloquintarix"}))
        << "never the current folder: code is loaded only from where the game was put";
    EXPECT_EQ(app::windowModuleCandidates({}, "../lib/velloquintarix", "/usr/lib/velloquintarix"),
              (Paths{"/usr/lib/velloquintarix"}))
        << "where the system does not say where the binary is";
}

TEST(WindowHostLoader, AMissingModuleIsReportedWithTheFoldersSearched)
{
    const auto root = testsupport::makeTempFolder();
    std::filesystem::create_directory(root / "folder");
    std::filesystem::create_directory(root / "folder" / "velloquintarix-window.so");  // a folder is no module

    // The second folder does not exist at all. Both kinds of miss must appear in the message, in
    // the order searched.
    const std::string error = openingError({root / "folder", root / "missing"});
    EXPECT_NE(error.find("velloquintarix-window.so is in none of these folders: "), std::string::npos) << error;
    EXPECT_NE(error.find((root / "folder").string() + ", " + (root / "missing").string()), std::string::npos)
        << error;
}

TEST(WindowHostLoader, TheFirstModuleFoundIsTakenEvenWhenItDoesNotLoad)
{
    const auto root = testsupport::makeTempFolder();
    std::ofstream(root / "velloquintarix-window.so") << "not a library";

    // The working module in the second folder must not be used to cover up for the broken one in
    // the first.
    const std::string error = openingError({root, builtModules});
    EXPECT_NE(error.find("cannot load the window module: "), std::string::npos) << error;
    EXPECT_NE(error.find((root / "velloquintarix-window.so").string()), std::string::npos) << error;
}

TEST(WindowHostLoader, AModuleOfAnotherVersionIsRefused)
{
    // The version in the message is the one that OtherVersionModule.cpp returns from its version
    // function.
    const std::string error = openingError({otherVersionModule, builtModules});
    EXPECT_NE(error.find("belongs to version 0.0.0-other of the game, not to "), std::string::npos) << error;
}

TEST(WindowHostLoader, TheModuleSaysWhyNoWindowOpened)
{
    ScopedVariable driver("SDL_VIDEODRIVER", "no-such-driver");
    const std::string error = openingError({builtModules});
    // rfind with position 0 can match only at the very start, so 0 means that the message begins
    // with this text.
    EXPECT_EQ(error.rfind("Cannot start SDL: ", 0), 0u) << error;
}

TEST(WindowHostLoader, TheBuiltModuleOpensAWindow)
{
    // SDL's dummy drivers need neither a display nor a sound device. host is declared last and so
    // destroyed first, while both variables are still set.
    ScopedVariable video("SDL_VIDEODRIVER", "dummy");
    ScopedVariable audio("SDL_AUDIODRIVER", "dummy");
    app::WindowHost host = app::openWindowHost({builtModules}, {});
    ASSERT_NE(host, nullptr);
    EXPECT_GT(host->passBatchMicros(), 0) << "a window's host, not the headless one";
}

}  // namespace
