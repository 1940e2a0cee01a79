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

std::vector<std::unique_ptr<machine::Spool>> spools(bool wanted)
{
    std::vector<std::unique_ptr<machine::Spool>> all;
    if (wanted)
        for (std::size_t t = 0; t < playerTables(PlayerTally{}, ListCut::Whole).size(); ++t)
            all.push_back(std::make_unique<machine::Spool>());
    return all;
}

}  // namespace

std::filesystem::path chartFileOf(const std::filesystem::path& file, const PlayerTally& player, std::size_t players)
{
    if (players == 1)
        return file;
    std::string name;
    for (char c : player.name)
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    std::filesystem::path named = file;
    named.replace_filename(file.stem().string() + '-' + (name.empty() ? "unnamed" : name) + file.extension().string());
    return named;
}

ReportStream::ReportStream(const ReportRequest& request, std::vector<std::filesystem::path> inputs)
    : request_(request), inputs_(std::move(inputs)), csv_(spools(request.csv)), csvDir_(spools(request.csvDir.has_value()))
{
    if (!request.csv)
        text_ = std::make_unique<machine::Spool>();
    if (request.htmlFile)
        html_ = std::make_unique<machine::Spool>();
}

void ReportStream::addTables(const PlayerTally& player)
{
    if (csv_.empty() && csvDir_.empty())
        return;
    const std::vector<ReportTable> tables = playerTables(player, ListCut::Whole);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        if (!csv_.empty())
            csv_[t]->append(csvRows(tables[t], true));
        if (!csvDir_.empty())
            csvDir_[t]->append(csvRows(tables[t], false));
    }
}

void ReportStream::add(const PlayerTally& player, std::ostream& err)
{
    const ReportOptions& options = request_.options;
    if (text_)
        text_->append(playerText(player, options));
    if (html_)
        html_->append(htmlPlayer(player, options));
    addTables(player);
    addToClass(class_, player, options.fluentWithinMs);
    if (!request_.chartFile && !request_.svgFile)
        return;
    if (class_.players == 1) {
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
    const std::vector<ReportTable> heads = playerTables(PlayerTally{}, ListCut::Whole);
    if (class_.players == 0)
        addTables(PlayerTally{});  // the tables' rows of nobody, as a report of no sessions has them
    const std::vector<ReportTable> classes = classTables(class_, ListCut::Whole);
    bool whole = true;
    if (text_) {
        out << textHeading(counts, sources, request_.options);
        whole = text_->copyTo(out);
        out << classText(class_);
    } else {
        for (std::size_t t = 0; t < heads.size(); ++t) {
            out << csvHeader(heads[t], true);
            whole = csv_[t]->copyTo(out) && whole;
        }
        for (const ReportTable& t : classes)
            out << csvOfTable(t, true);
    }
    if (!whole) {
        err << machine::messageLine("the report's parts put aside in a temporary file were lost");
        failed_ = true;
    }
    status = machine::statusAfterOutput(out, err, status);
    if (request_.csvDir) {
        const std::filesystem::path dir(*request_.csvDir);
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        for (std::size_t t = 0; t < heads.size(); ++t)
            if (!writeFile(dir / (heads[t].kind + ".csv"), inputs_, "table", err, [&](std::ostream& file) {
                    file << csvHeader(heads[t], false);
                    return csvDir_[t]->copyTo(file);
                }))
                failed_ = true;
        for (const ReportTable& t : classes)
            if (!writeOutput(dir / (t.kind + ".csv"), inputs_, csvOfTable(t, false), "table", err))
                failed_ = true;
    }
    if (html_ && !writeFile(*request_.htmlFile, inputs_, "page", err, [&](std::ostream& file) {
            file << htmlHead(counts, sources, request_.options);
            const bool kept = html_->copyTo(file);
            file << htmlClass(class_) << htmlEnd;
            return kept;
        }))
        failed_ = true;
    if (first_)
        writeCharts(*first_, 1, err);
    return failed_ ? 1 : status;
}

}  // namespace app
