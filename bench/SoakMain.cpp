// Plays many games on the headless host and prints the games, the passes and
// the seconds they took, then every broken invariant found.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "soak/Soak.h"

namespace {

// The whole word must be a number that fits the type of value: "12x", an empty word and an
// overflow all give false. With "12x" value already holds 12 when false comes back, so it must not
// be used after a refusal.
bool parseNumber(std::string_view text, auto& value)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv)
{
    soak::SoakSettings settings{.games = 10000, .seed = 1};
    std::string dataFolder = VQ_DEFAULT_DATA_DIR;
    constexpr const char* usage = "usage: vq_soak [GAMES] [--seed N] [--data DIR]\n";
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            std::cout << usage;
            return std::cout.flush() ? 0 : 1;
        }
        // As the last word, --seed or --data has no value to take and falls through to the games
        // count, where its dashes fail to parse: the result is the usage text and status 2.
        if (arg == "--seed" && i + 1 < argc)
            ok = parseNumber(argv[++i], settings.seed);
        else if (arg == "--data" && i + 1 < argc)
            dataFolder = argv[++i];
        else
            ok = parseNumber(arg, settings.games) && settings.games > 0;
        if (!ok) {
            std::cerr << usage;
            return 2;
        }
    }

    auto start = std::chrono::steady_clock::now();
    soak::SoakReport report = soak::runSoak(settings, dataFolder);
    std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;

    std::printf("games %d, passes %lld, seconds %.1f (hits %lld, crashes before the last wave %lld)\n",
                report.games, static_cast<long long>(report.passes), seconds.count(),
                static_cast<long long>(report.hits), static_cast<long long>(report.crashes));
    for (const std::string& failure : report.failures)
        std::printf("FAILED: %s\n", failure.c_str());
    // A run that stopped short of the games asked for fails too, even when it reports no broken
    // invariant.
    return report.failures.empty() && report.games == settings.games ? 0 : 1;
}
