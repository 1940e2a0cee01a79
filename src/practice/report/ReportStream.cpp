/*
 * Sends a report's outputs where they were asked for: the text or CSV to a stream, tables, page
 * and charts to files. add passes each player to the composer and writes the charts at once,
 * except the first player's, which wait until a second player shows how they must be named.
 * finish, called once after the last add, writes everything that had to wait. A failed output is
 * told on the error stream and remembered in failed_, while the others are still written.
 */
#include "practice/report/ReportStream.h"

#include <cctype>
#include <cerrno>
#include <functional>
#include <ostream>

#include "machine/OutputFile.h"
#include "machine/UserMessage.h"
#include "practice/report/PracticeChart.h"
#include "practice/report/PracticeHtml.h"

namespace app {

namespace {

// The file as `write` makes it, whole or not at all; `write` returns false
// when bytes put aside were lost.
bool writeFile(const std::filesystem::path& file, const std::vector<std::filesystem::path>& inputs,
               std::string_view what, std::ostream& err, const std::function<bool(std::ostream&)>& write)
{
    std::string why;
    if (auto output = machine::OutputFile::create(file, inputs, why)) {
        errno = 0;
        const bool whole = write(output->stream());
        if (!output->stream())
            output->noteFailure();
        // With parts lost the file is not committed, even though every write to it may have gone
        // well.
        if (!whole)
            why = "its parts put aside in a temporary file were lost";
        else if (output->commit(why))
            return true;
    }
    err << machine::messageLine(machine::shownPath(file) + ": cannot write the " + std::string(what) + ": " + why);
    return false;
}

bool writeOutput(const std::filesystem::path& file, const std::vector<std::filesystem::path>& inputs,
                 const std::string& bytes, std::string_view what, std::ostream& err)
{
    std::string why;
    if (machine::writeWholeFile(file, inputs, bytes, why))
        return true;
    err << machine::messageLine(machine::shownPath(file) + ": cannot write the " + std::string(what) + ": " + why);
    return false;
}

}  // namespace

std::filesystem::path chartFileOf(const std::filesystem::path& file, const PlayerTally& player, std::size_t players)
{
    if (players == 1)
        return file;
    std::string name;
    // Works byte by byte, so a letter of several bytes can become several underscores; with two
    // players "Ann B" turns chart.png into chart-Ann_B.png. The cast is needed because isalnum is
    // undefined for negative values.
    for (char c : player.name)
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    std::filesystem::path named = file;
    named.replace_filename(file.stem().string() + '-' + (name.empty() ? "unnamed" : name) + file.extension().string());
    return named;
}

// The request is held by reference and must outlive the stream. The composer is asked for the text
// or the single CSV, never both, as finish writes only one of them to out.
ReportStream::ReportStream(const ReportRequest& request, std::vector<std::filesystem::path> inputs)
    : request_(request), inputs_(std::move(inputs)),
      composer_(request.options, {!request.csv, request.csv, request.csvDir.has_value(), request.htmlFile.has_value()})
{
}

void ReportStream::add(const PlayerTally& player, std::ostream& err)
{
    composer_.add(player);
    if (!request_.chartFile && !request_.svgFile)
        return;
    // The composer has counted this player already, so 1 means the first.
    if (composer_.players() == 1) {
        first_ = player;
        return;
    }
    if (first_) {
        writeCharts(*first_, 2, err);
        first_.reset();
    }
    writeCharts(player, 2, err);
}

void ReportStream::writeCharts(const PlayerTally& player, std::size_t players, std::ostream& err)
{
    // The picture is passed as a function, so that it is drawn only when its file was asked for.
    auto write = [&](const std::optional<std::string>& file, const auto& draw) {
        if (file && !writeOutput(chartFileOf(*file, player, players), inputs_, draw(), "chart", err))
            failed_ = true;
    };
    write(request_.chartFile, [&] { return practiceChartPng(player, request_.chartScale); });
    write(request_.svgFile, [&] { return practiceChartSvgFile(player); });
}

int ReportStream::finish(const ReportCounts& counts, const ReportSources& sources, int status, std::ostream& out,
                         std::ostream& err)
{
    const bool whole = request_.csv ? composer_.writeCsv(out) : composer_.writeText(out, counts, sources);
    if (!whole) {
        err << machine::messageLine("the report's parts put aside in a temporary file were lost");
        failed_ = true;
    }
    status = machine::statusAfterOutput(out, err, status);
    if (request_.csvDir) {
        const std::filesystem::path dir(*request_.csvDir);
        // The error is not read here: a folder that could not be made shows when its files are
        // written.
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        const std::vector<std::string> kinds = composer_.tableKinds();
        for (std::size_t t = 0; t < kinds.size(); ++t)
            if (!writeFile(dir / (kinds[t] + ".csv"), inputs_, "table", err,
                           [&](std::ostream& file) { return composer_.writeTable(t, file); }))
                failed_ = true;
    }
    if (request_.htmlFile && !writeFile(*request_.htmlFile, inputs_, "page", err, [&](std::ostream& file) {
            return composer_.writePage(file, counts, sources);
        }))
        failed_ = true;
    // Still held only when no second player came, so the charts take the names as given.
    if (first_)
        writeCharts(*first_, 1, err);
    return failed_ ? 1 : status;
}

}  // namespace app
