#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soak {

struct SoakSettings {
    int games = 300;
    std::uint32_t seed = 1;  // of the players and of the game's random numbers
};

struct SoakReport {
    int games = 0;              // games begun
    std::int64_t passes = 0;    // play-loop passes checked
    std::int64_t hits = 0;      // of all games
    std::int64_t crashes = 0;   // that began a new wave
    int exitStatus = 0;         // of the program, ended once the games are done
    std::vector<std::string> failures;  // broken invariants, the first few
};

// Plays many games in one run of the real program on the headless host, in
// virtual time: a perfect and a random player by turns, in both control modes
// and over all settings (chosen through the options menu). After every pass it
// checks the invariants of the game's records and that the stack has not grown.
SoakReport runSoak(const SoakSettings& settings, const std::filesystem::path& dataFolder);

}  // namespace soak
