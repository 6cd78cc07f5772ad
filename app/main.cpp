// The `talon` command: runs scenarios headless and plays the shipped demo.
#include "app/GameLibraries.h"
#include "app/ScenarioRunner.h"
#include "bot/BotCommands.h"
#include "platform/core/ContentCheck.h"
#include "platform/core/ContentError.h"
#include "platform/runtime/Runtime.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <unistd.h>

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

// Loads every scene of the build list and runs the game's content checks, with a data folder of
// its own so the player's saved state is never touched.
int checkContent(const std::string& content) {
    namespace fs = std::filesystem;
    fs::path data = fs::temp_directory_path() / ("talon-check-" + std::to_string(::getpid()));
    int status = 0;
    try {
        talon::RuntimeOptions options;
        options.contentDir = content;
        options.dataDir = data;
        talon::Runtime runtime(options);
        auto findings = talon::ContentChecks::runAll(runtime.content());
        for (auto& f : findings) std::cout << f.text() << '\n';
        std::cout << (findings.empty() ? "content is sound: " : "findings: ") << findings.size() << '\n';
        status = findings.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "talon: " << e.what() << '\n';
        status = 2;
    }
    std::error_code ignored;
    fs::remove_all(data, ignored);
    return status;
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
    play->add_option("--data", data, "Persistent data folder (default: a fresh one, removed afterwards)");
    play->add_option("--trace", trace, "Trace file (JSON lines)");

    auto* check = app.add_subcommand("check", "Check the content for what would break the game at run time");
    check->add_option("--content", content, "Content folder");

    talon::BotCommands bot(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }

    options.contentDir = content;
    options.dataDir = data;
    if (!settings.empty()) options.settingsFile = settings;
    if (!trace.empty()) options.traceFile = trace;
    if (*check) return checkContent(content);
    if (auto status = bot.run()) return *status;
    if (*play) {
        options.narrate = true;
        // The demo is played from a fresh install, so by default it gets a data folder of its own
        // and never reads or changes the player's saved game.
        std::filesystem::path fresh;
        if (data.empty()) {
            fresh = std::filesystem::temp_directory_path() / ("talon-demo-" + std::to_string(::getpid()));
            std::filesystem::remove_all(fresh);
            options.dataDir = fresh;
        }
        int status = runScenario((std::filesystem::path(content) / "demo" / "demo.json").string(), options);
        std::error_code ignored;
        if (!fresh.empty()) std::filesystem::remove_all(fresh, ignored);
        return status;
    }
    return runScenario(scenario, options);
}
