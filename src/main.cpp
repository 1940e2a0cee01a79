// The game's entry point; the loop of screens lives in flow/.
#include <iostream>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/ScriptRunner.h"

int main(int argc, char** argv)
{
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    app::ParseResult parsed = app::parseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "velloquintarix: " << parsed.error << "\n\n" << app::usageText();
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::cout << app::usageText();
        return 0;
    }
    if (options.headless)
        return app::runScript(options, options.dataFolder.value_or("."));
    return 0;
}
