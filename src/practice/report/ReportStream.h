#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "practice/report/PracticeOutput.h"
#include "practice/report/ReportComposer.h"
#include "practice/report/ReportRequest.h"

namespace app {

// The report's outputs written a player's part at a time, so that a school's
// report is never held whole: the text or CSV to a stream, the files asked
// for, each put together by the ReportComposer. The charts are written as
// each player is done.
class ReportStream {
public:
    ReportStream(const ReportRequest& request, std::vector<std::filesystem::path> inputs);

    // The player's part of every output asked for; the players in order.
    void add(const PlayerTally& player, std::ostream& err);
    // The text or CSV to out, then the files. Returns the run's status so
    // far, or 1 when an output (standard output too) could not be written.
    int finish(const ReportCounts& counts, const ReportSources& sources, int status, std::ostream& out,
               std::ostream& err);

private:
    void writeCharts(const PlayerTally& player, std::size_t players, std::ostream& err);

    const ReportRequest& request_;
    std::vector<std::filesystem::path> inputs_;
    ReportComposer composer_;
    // The first player's charts wait for a second player: alone, their
    // files take the very name given.
    std::optional<PlayerTally> first_;
    bool failed_ = false;
};

// A name for each player's chart: the file named, or with several players
// the name with the player's before its extension ("chart-Ann.png").
std::filesystem::path chartFileOf(const std::filesystem::path& file, const PlayerTally& player, std::size_t players);

}  // namespace app
