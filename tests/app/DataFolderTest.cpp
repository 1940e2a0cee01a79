/*
 * Checks how the data folder is found in two steps: dataFolderCandidates lists folders in order of
 * preference, from the binary's path and the installed folders, and chooseDataFolder takes the
 * first that holds the images file. The second step works on real files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/DataFolder.h"
#include "support/TestSupport.h"

namespace {

using Paths = std::vector<std::filesystem::path>;

TEST(DataFolder, CurrentFolderFirstThenTheInstalledFolders)
{
    EXPECT_EQ(app::dataFolderCandidates("/opt/vq/bin/velloquintarix", "../share/velloquintarix",
                                        "/usr/share/velloquintarix"),
              (Paths{".", "/opt/vq/share/velloquintarix", "/usr/share/velloquintarix"}));
    EXPECT_EQ(app::dataFolderCandidates({}, "../share/velloquintarix", "/usr/share/velloquintarix"),
              (Paths{".", "/usr/share/velloquintarix"}))
        << "where the system does not say where the binary is";
    // A build keeps its data files beside the binary.
    const auto build = testsupport::makeTempFolder();
    // Made before the call, because the folder beside the binary is listed when it exists; the
    // /opt/vq/bin case above has none and lists none.
    std::filesystem::create_directory(build / "data");
    EXPECT_EQ(app::dataFolderCandidates(build / "velloquintarix", "../share/velloquintarix", "/usr/share/velloquintarix"),
              (Paths{".", (build / "../share/velloquintarix").lexically_normal(), build / "data",
                     "/usr/share/velloquintarix"}));
}

TEST(DataFolder, TheFirstFolderWithImagesDatInAnyCaseIsChosen)
{
    const auto root = testsupport::makeTempFolder();
    const auto empty = root / "empty", withFolder = root / "folder", lower = root / "lower", upper = root / "upper";
    for (const auto& f : {empty, withFolder, lower, upper})
        std::filesystem::create_directory(f);
    std::filesystem::create_directory(withFolder / "IMAGES.DAT");  // a folder of that name is no data file
    std::ofstream(lower / "images.dat") << "1";
    std::ofstream(upper / "IMAGES.DAT") << "1";

    EXPECT_EQ(app::chooseDataFolder({empty, withFolder, lower, upper}), lower);
    // Both folders qualify, so the order of the list decides and not the case of the file name.
    EXPECT_EQ(app::chooseDataFolder({upper, lower}), upper);
    EXPECT_EQ(app::chooseDataFolder({empty, root / "missing", withFolder}), empty)
        << "none has the files: the first, where the game then reports the missing file";
}

}  // namespace
