/*
 * Runs whole scripts through app::runScript and judges them by exit status, dumps, error text and
 * snapshot files. The run helper feeds a script in by stream and gathers the results in an
 * Outcome; lines and field then pick the dumps apart, and readPng turns a snapshot back into
 * colours. Waits pass in virtual time, so a dump shows the game at a fixed moment of the script.
 * Status 2 stands for a script that could not be read, status 1 for a run that failed on the way.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

#include "app/ScriptRunner.h"
#include "machine/Palette.h"
#include "machine/PictureFile.h"
#include "support/TestSupport.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// The script name "-" makes runScript read the stream, and messages then call the script <stdin>.
// A seed of nullopt leaves the option unset, which is a case of its own.
Outcome run(const std::string& script, std::optional<std::uint16_t> seed = 1,
            std::filesystem::path data = VQ_TEST_DATA_DIR)
{
    app::Options options;
    options.headless = true;
    options.scriptFile = "-";
    options.seed = seed;
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    Outcome outcome;
    outcome.status = app::runScript(options, data, {in, out, err});
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// Returns the value of the first pair with this key, so given a whole output it reads the earliest
// dump. The key must match from the start of the pair up to the "=": "hits" does not find
// "lowHits=1000". A key that is not there gives "?".
std::string field(const std::string& dumpLine, const std::string& key)
{
    std::istringstream in(dumpLine);
    for (std::string pair; in >> pair;) {
        if (pair.starts_with(key + "="))
            return pair.substr(key.size() + 1);
    }
    return "?";
}

TEST(ScriptRunner, AnUnreadableLineStopsEverythingBeforeTheProgramRuns)
{
    Outcome o = run("dump\nwait 1\nkey nothing\nwait x\n");
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");  // not even the dump of line 1
    // Both bad lines are reported in one go, with their numbers, and the good lines before them
    // are not carried out.
    EXPECT_EQ(o.err,
              "velloquintarix: <stdin>:3: unknown key 'nothing'\n"
              "velloquintarix: <stdin>:4: wait takes seconds from 0 to 1000000, not 'x'\n");
}

TEST(ScriptRunner, AScriptFileThatCannotBeOpenedIsStatusTwo)
{
    const std::filesystem::path folder = testsupport::makeTempFolder();
    // A folder opens as a file would, then fails to read.
    for (const std::filesystem::path& script : {folder / "missing.txt", folder}) {
        app::Options options;
        options.scriptFile = script.string();
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(app::runScript(options, VQ_TEST_DATA_DIR, {in, out, err}), 2) << script;
        EXPECT_TRUE(err.str().starts_with("velloquintarix: " + script.string() + ": cannot open the script"))
            << err.str();
    }
}

TEST(ScriptRunner, TheEndOfTheScriptClosesTheProgram)
{
    // A script with no commands is valid: the program is closed at once and ends normally.
    EXPECT_EQ(run("").status, 0);
    Outcome o = run("wait 5\ndump\n");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(field(o.out, "screen"), "title");
}

TEST(ScriptRunner, DumpsSeeTheProgramAtTheirVirtualTime)
{
    // The key and the dump at the same moment: the game has not seen the key yet.
    Outcome o = run("wait 1\ndump\nkey space\ndump\nwait 0.1\ndump\nwait 30\ndump\n");
    ASSERT_EQ(o.status, 0) << o.err;
    auto d = lines(o.out);
    // The dumps fall at 1, 1, 1.1 and 31.1 virtual seconds. The count is asserted because the
    // lines below index into the list.
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(field(d[0], "screen"), "title");
    EXPECT_EQ(field(d[1], "screen"), "title");
    EXPECT_EQ(field(d[2], "screen"), "play");
    EXPECT_EQ(field(d[2], "wave"), "1");
    EXPECT_EQ(field(d[2], "rows"), "1,1,1,1,1");
    // Half a minute of a game at skill 7: ships have come down.
    EXPECT_NE(field(d[3], "rows"), "1,1,1,1,1");
}

TEST(ScriptRunner, RunsAreReproducibleAndTheSeedChoosesTheProblems)
{
    const std::string script = "wait 1\nkey space\nwait 0.1\ndump\n";
    // With no seed given, two runs must still agree, so the problems may not depend on the clock
    // or on chance.
    EXPECT_EQ(run(script, std::nullopt).out, run(script, std::nullopt).out);
    EXPECT_EQ(run(script, 7).out, run(script, 7).out);
    std::set<std::string> sums;
    for (std::uint16_t seed : {1, 2, 3, 4})
        sums.insert(field(run(script, seed).out, "sums"));
    // Asks for more than one outcome among the four seeds, not for four different ones, since two
    // seeds may happen to give the same sums.
    EXPECT_GT(sums.size(), 1u);
}

TEST(ScriptRunner, AMissingDataFileEndsWithTheErrorReportAndStatusOne)
{
    // The empty temporary folder takes the place of the data folder. The run fails before the
    // script gets to its dump, so nothing is printed.
    Outcome o = run("wait 1\ndump\n", 1, testsupport::makeTempFolder());
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
}

// The snapshot as 0xRRGGBB values, one a pixel.
std::vector<std::uint32_t> readPng(const std::filesystem::path& file)
{
    // libpng's simplified reader wants the structure zeroed and its version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return {};
    EXPECT_EQ(image.width, 320u);
    EXPECT_EQ(image.height, 200u);
    // Set after the header has been read, this asks libpng for three bytes a pixel, whatever form
    // the file uses.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return {};
    std::vector<std::uint32_t> pixels;
    // Packs three bytes into one number: FF, FF, 55 gives 0xFFFF55. A picture that cannot be read
    // gives an empty list, so callers compare the whole list or check its size first.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        pixels.push_back((rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2]);
    return pixels;
}

TEST(ScriptRunner, SnapshotsWriteTheScreenInTheColoursInForce)
{
    std::filesystem::path folder = testsupport::makeTempFolder();
    std::filesystem::path title = folder / "title.png";
    // This path hides the helper function field for the rest of the test.
    std::filesystem::path field = folder / "field.png";
    Outcome o = run("wait 1\nsnapshot " + title.string() + "\nkey space\nwait 1\nsnapshot " + field.string() + "\n");
    ASSERT_EQ(o.status, 0) << o.err;

    // The title is the title picture in white and the bright palette 0.
    std::ifstream in(std::filesystem::path(VQ_TEST_DATA_DIR) / "QUELB3.SCR", std::ios::binary);
    // Builds the expected picture from the data file itself: unpacked into colour numbers by
    // applyPicture, then turned into RGB by paletteRgb, and compared pixel by pixel with the
    // snapshot.
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    machine::Screen picture;
    ASSERT_EQ(machine::applyPicture(bytes, picture), machine::PictureError::None);
    auto titleRgb = machine::paletteRgb({15, 0});
    std::vector<std::uint32_t> expected;
    for (std::uint8_t index : picture.pixels)
        expected.push_back(titleRgb[index]);
    EXPECT_EQ(readPng(title), expected);

    // The field in black and palette 1, with its first star in colour 3.
    auto fieldRgb = machine::paletteRgb({0, 1});
    std::vector<std::uint32_t> pixels = readPng(field);
    // Must stop the test on failure, because the lines below index into the list and an unreadable
    // snapshot leaves it empty.
    ASSERT_EQ(pixels.size(), 320u * 200u);
    EXPECT_EQ(pixels[0], fieldRgb[0]);
    // Rows are 320 pixels wide, so index 3 * 320 + 2 = 962 is column 2 of row 3, both counted from
    // 0.
    EXPECT_EQ(pixels[3 * 320 + 2], fieldRgb[3]);
}

TEST(ScriptRunner, ASnapshotThatCannotBeWrittenEndsTheRunWithStatusOne)
{
    std::filesystem::path missing = testsupport::makeTempFolder() / "no" / "such" / "folder.png";
    // /dev/full takes the file and fails only when the last bytes are flushed;
    // a data file is one the run reads.
    const std::filesystem::path dataFile = std::filesystem::path(VQ_TEST_DATA_DIR) / "IMAGES.DAT";
    const struct {
        std::filesystem::path file;
        std::string why;
    } cases[] = {
        {missing, "No such file or directory"},
        {"/dev/full", "No space left on device"},
        {dataFile, "this run reads that file"},
    };
    for (const auto& c : cases) {
        Outcome o = run("wait 1\nsnapshot " + c.file.string() + "\nwait 1\ndump\n");
        EXPECT_EQ(o.status, 1) << c.file;
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, "velloquintarix: <stdin>:2: cannot write the snapshot " + c.file.string() + ": " + c.why + "\n");
    }
}

TEST(ScriptRunner, ADumpThatCannotBeWrittenEndsTheRunWithStatusOne)
{
    app::Options options;
    options.scriptFile = "-";
    std::istringstream in("wait 1\ndump\nwait 100\n");
    std::ostream out(nullptr);  // every write fails, as on a full disk
    std::ostringstream err;
    EXPECT_EQ(app::runScript(options, VQ_TEST_DATA_DIR, {in, out, err}), 1);
    // This message names no script line, unlike the one for a snapshot.
    EXPECT_EQ(err.str(), "velloquintarix: cannot write the dump to standard output\n");
}

}  // namespace
