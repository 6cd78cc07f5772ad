// The `talon` command: runs scenarios headless and plays the shipped demo.
#include "app/GameLibraries.h"
#include "app/ScenarioRunner.h"
#include "platform/core/ContentError.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

int runScenario(const std::string& file, const talon::RunOptions& options) {
    try {
        talon::ScenarioRunner runner(talon::Scenario::load(file), options);
        return runner.run();
    } catch (const talon::ContentError& e) {
        std::cerr << "talon: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "talon: " << e.what() << '\n';
        return 2;
    }
}

}  // namespace

int main(int argc, char** argv) {
    talon::registerGameLibraries();
    CLI::App app{"Talon: the game, headless"};
    app.require_subcommand(1);

    talon::RunOptions options;
    std::string scenario;
    std::string content = "content";
    std::string data;
    std::string settings;
    std::string trace;

    auto* run = app.add_subcommand("run", "Run a scenario and write its trace");
    run->add_option("scenario", scenario, "Scenario file (JSON)")->required();
    for (auto* sub : {run}) {
        sub->add_option("--content", content, "Content folder");
        sub->add_option("--data", data, "Persistent data folder");
        sub->add_option("--settings", settings, "Settings file overriding content/settings.json");
        sub->add_option("--trace", trace, "Trace file (JSON lines)");
        sub->add_flag("--narrate", options.narrate, "Print the run as lines a person reads");
    }
    auto* play = app.add_subcommand("play", "Play the shipped demo (headless and narrated without a display)");
    play->add_option("--content", content, "Content folder");
    play->add_option("--data", data, "Persistent data folder");
    play->add_option("--trace", trace, "Trace file (JSON lines)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }

    options.contentDir = content;
    options.dataDir = data;
    if (!settings.empty()) options.settingsFile = settings;
    if (!trace.empty()) options.traceFile = trace;
    if (*play) {
        options.narrate = true;
        return runScenario((std::filesystem::path(content) / "demo" / "demo.json").string(), options);
    }
    return runScenario(scenario, options);
}
