// The `talon` command: runs scenarios headless and plays the shipped demo.
#include "app/GameLibraries.h"
#include "app/ScenarioRunner.h"
#include "platform/core/ContentCheck.h"
#include "platform/core/ContentError.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/StorageError.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int runScenario(const std::string& file, const talon::RunOptions& options) {
    try {
        talon::ScenarioRunner runner(talon::Scenario::load(file), options);
        return runner.run();
    } catch (const talon::ContentError& e) {
        std::cerr << "talon: " << e.what() << '\n';
        return 2;
    } catch (const talon::StorageError& e) {
        std::cerr << "talon: " << e.what() << '\n';
        return e.fault() == talon::StorageFault::DiskFull ? talon::ScenarioRunner::kDiskFullStatus : 2;
    } catch (const std::exception& e) {
        std::cerr << "talon: " << e.what() << '\n';
        return 2;
    }
}

// Loads every scene of the build list and runs the game's content checks.
int checkContentIn(const std::string& content, const std::filesystem::path& data) {
    try {
        talon::RuntimeOptions options;
        options.contentDir = content;
        options.dataDir = data;
        talon::Runtime runtime(options);
        auto findings = talon::ContentChecks::runAll(runtime.content());
        for (auto& f : findings) std::cout << f.text() << '\n';
        std::cout << (findings.empty() ? "content is sound: " : "findings: ") << findings.size() << '\n';
        return findings.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "talon: " << e.what() << '\n';
        return 2;
    }
}

volatile std::sig_atomic_t checkChild = 0;

// Passes an interrupt or termination on to the child, which ends; the parent then cleans up.
void forwardToCheck(int signal) {
    if (checkChild > 0) ::kill(static_cast<pid_t>(checkChild), signal);
}

// The check gets a data folder of its own, so the player's saved state is never touched: a
// private folder made by mkdtemp, and a child process does the work, so the folder is removed
// however the check ends, a crash included.
int checkContent(const std::string& content) {
    std::string pattern = (std::filesystem::temp_directory_path() / "talon-check-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::cerr << "talon: cannot make a private temporary folder from " << pattern << ": " << std::strerror(errno) << '\n';
        return 2;
    }
    const std::filesystem::path data = pattern;
    std::cout.flush();
    const pid_t child = ::fork();
    if (child == 0) {
        const int status = checkContentIn(content, data);
        std::cout.flush();
        std::_Exit(status);
    }
    int status = 2;
    if (child < 0) {
        status = checkContentIn(content, data);
    } else {
        checkChild = child;
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, forwardToCheck);
        int raw = 0;
        while (::waitpid(child, &raw, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(raw))
            status = WEXITSTATUS(raw);
        else if (WIFSIGNALED(raw)) {
            std::cerr << "talon: the content check crashed (" << ::strsignal(WTERMSIG(raw)) << ")\n";
            status = 128 + WTERMSIG(raw);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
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
