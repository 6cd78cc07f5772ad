// The `talon` command: runs scenarios headless and plays the shipped demo.
#include "app/GameLibraries.h"
#include "app/ScenarioRunner.h"
#include "platform/core/ContentCheck.h"
#include "platform/core/ContentError.h"
#include "platform/runtime/Runtime.h"

#ifdef TALON_HAS_WINDOW
#include "app/WindowPlay.h"
#endif

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <limits>
#include <optional>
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

// Why `talon play` cannot open a window here, or empty when it may.
std::string windowMissing(bool headless) {
    if (headless) return "--headless given";
#ifdef TALON_HAS_WINDOW
    return talon::GameWindow::displayMissing();
#else
    return "this build has no window (SDL2, OpenGL or FreeType were missing when it was built)";
#endif
}

#ifdef TALON_HAS_WINDOW
// Plays in the window: free play from the start-up scene when `scenarioFile` is empty. Returns
// nothing when the window cannot open, after saying why.
std::optional<int> playInWindow(const std::string& scenarioFile, talon::RunOptions options, const std::string& record,
                                const std::string& size) {
    talon::WindowOptions window;
    if (std::sscanf(size.c_str(), "%dx%d", &window.width, &window.height) != 2 || window.width < 64 || window.height < 64) {
        std::cerr << "talon: --size: expected WIDTHxHEIGHT in pixels, at least 64x64, got \"" << size << "\"\n";
        return 2;
    }
    talon::Scenario scenario;
    try {
        if (!scenarioFile.empty()) scenario = talon::Scenario::load(scenarioFile);
    } catch (const std::exception& e) {
        std::cerr << "talon: " << e.what() << '\n';
        return 2;
    }
    // Free play runs until the window is closed.
    if (scenarioFile.empty()) scenario.until = std::numeric_limits<double>::infinity();
    std::unique_ptr<talon::WindowPlay> host;
    try {
        host = std::make_unique<talon::WindowPlay>(window, record.empty() ? std::nullopt : std::optional<std::filesystem::path>(record));
    } catch (const talon::WindowError& e) {
        std::cerr << "talon: " << e.what() << ": playing the demo headless, narrated\n";
        return std::nullopt;
    }
    options.host = host.get();
    try {
        talon::ScenarioRunner runner(std::move(scenario), options);
        return runner.run();
    } catch (const std::exception& e) {
        std::cerr << "talon: " << e.what() << '\n';
        return 2;
    }
}
#endif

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
    bool demo = false;
    bool headless = false;
    std::string playScenario;
    std::string record;
    std::string size = "1280x720";
    play->add_flag("--demo", demo, "Play the shipped demo in the window");
    play->add_option("--scenario", playScenario, "Play a scenario in the window, with the steps and trace of `talon run`");
    play->add_option("--record", record, "Write the play's input as a scenario that `talon run` replays");
    play->add_option("--size", size, "Window size in pixels, WIDTHxHEIGHT (default 1280x720)");
    play->add_flag("--headless", headless, "Play the demo without a window, narrated");

    auto* check = app.add_subcommand("check", "Check the content for what would break the game at run time");
    check->add_option("--content", content, "Content folder");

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
    if (*play) {
        const std::string why = windowMissing(headless);
#ifdef TALON_HAS_WINDOW
        if (why.empty()) {
            // The demo starts from a fresh install; a scenario uses the data folder as `talon run`
            // does; free play continues the player's own saved game.
            std::filesystem::path fresh;
            if (demo && data.empty()) {
                fresh = std::filesystem::temp_directory_path() / ("talon-demo-" + std::to_string(::getpid()));
                std::filesystem::remove_all(fresh);
                options.dataDir = fresh;
            }
            const std::string file = demo ? (std::filesystem::path(content) / "demo" / "demo.json").string() : playScenario;
            auto status = playInWindow(file, options, record, size);
            std::error_code ignored;
            if (!fresh.empty()) std::filesystem::remove_all(fresh, ignored);
            if (status) return *status;
        }
#endif
        if (!why.empty()) std::cerr << "talon: " << why << ": playing the demo headless, narrated\n";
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
