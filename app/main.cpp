// The `talon` command: runs scenarios headless, plays the shipped demo, checks the content.
#include "app/ContentFinder.h"
#include "app/FreshDataFolder.h"
#include "app/GameLibraries.h"
#include "app/RecordDestination.h"
#include "app/SavedGameReset.h"
#include "app/TypeHelp.h"
#include "bot/BotCommands.h"
#include "platform/core/Content.h"
#include "platform/core/ContentCheck.h"
#include "platform/core/ContentError.h"
#include "platform/core/Excerpt.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/StorageError.h"
#include "platform/window/DisplayCheck.h"
#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioSteps.h"
#include "scenario/StepReference.h"

#ifdef TALON_HAS_WINDOW
#include "app/WindowPlay.h"
#include "platform/window/ProgramCache.h"
#else
#include "app/WindowProgram.h"
#endif

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef TALON_VERSION
#error "TALON_VERSION must give the project's version"
#endif

namespace {

namespace fs = std::filesystem;

/// What the options of every command fill in.
struct CommandLine {
    std::string scenario;
    std::string content;  ///< as given; empty: found by chooseContent
    fs::path contentDir;  ///< the content folder the command uses
    std::string data;
    std::string settings;
    std::string trace;
    std::string helpTopic;
    std::string helpType;  ///< of `talon help types TYPE`
    bool narrate = false;
    // talon play
    bool demo = false;
    bool headless = false;
    bool yes = false;  ///< talon reset: delete without asking
    std::string playScenario;
    std::string record;
    std::string size;  // empty: the settings' window size
    bool waitForData = false;
    char** argv = nullptr;  ///< as given, for handing `play` to the window program
};

/// One subcommand: its name, what `talon help` says of it, its options and what it does.
/// A command that plays or reads the game has its content folder found before it runs.
struct Command {
    std::string name;
    std::string summary;
    std::function<void(CLI::App&, CommandLine&)> options;
    std::function<int(CommandLine&)> action;
    bool needsContent = true;
};

constexpr const char* kContentHelp = "Content folder (default: the installed content, else ./content, else the source tree's)";

void addContentOption(CLI::App& sub, CommandLine& line) { sub.add_option("--content", line.content, kContentHelp); }

/// Fills in the content folder the command uses, or says that none is found.
bool findContentFor(CommandLine& line) {
    try {
        line.contentDir = talon::chooseContent(line.content);
        return true;
    } catch (const std::exception& e) {
        std::cerr << "talon: " << e.what() << '\n';
        return false;
    }
}

/// `dataHelp` says which data folder the command uses without --data: what it does to the saved game.
void addRunOptions(CLI::App& sub, CommandLine& line, const std::string& dataHelp) {
    addContentOption(sub, line);
    sub.add_option("--data", line.data, dataHelp);
    sub.add_option("--settings", line.settings, "Settings file overriding the content's settings.json");
    sub.add_option("--trace", line.trace, "Trace file (JSON lines; default: none)");
    sub.add_flag("--wait-for-data", line.waitForData, "Wait while another game uses the data folder (default: exit with status 5)");
}

/// The content, settings and trace options every playing command takes from its line.
talon::RunOptions runOptionsOf(const CommandLine& line) {
    talon::RunOptions options;
    options.contentDir = line.contentDir;
    if (!line.settings.empty()) options.settingsFile = line.settings;
    if (!line.trace.empty()) options.traceFile = line.trace;
    options.waitForData = line.waitForData;
    return options;
}

/// Says why a run could not start or go on, and gives its exit status: a full disk and a data
/// folder another game holds have statuses of their own; anything else is bad input.
int failedRun(const std::exception& e) {
    std::cerr << "talon: " << e.what() << '\n';
    if (const auto* storage = dynamic_cast<const talon::StorageError*>(&e)) {
        if (storage->fault() == talon::StorageFault::DiskFull) return talon::kRunDiskFull;
        if (storage->fault() == talon::StorageFault::InUse) return talon::kRunDataInUse;
    }
    if (dynamic_cast<const talon::OutputError*>(&e)) return talon::kRunWriteFailed;
    return talon::kRunBadInput;
}

/// Runs `file` headless and prints its summary; `tempPrefix` names the fresh data folder used
/// when no --data is given.
int runScenario(const std::string& file, CommandLine& line, bool narrate, const std::string& tempPrefix) {
    talon::RunOptions options = runOptionsOf(line);
    options.narrate = narrate;
    std::optional<talon::FreshDataFolder> fresh;
    try {
        if (line.data.empty()) fresh.emplace(tempPrefix);
    } catch (const std::exception& e) {
        std::cerr << "talon: " << e.what() << '\n';
        return talon::kRunBadInput;
    }
    options.dataDir = fresh ? fresh->path() : fs::path(line.data);
    // A folder removed after the run needs none of the syncs to disk.
    options.throwawayData = fresh.has_value();

    const std::string scenario = file.empty() ? (options.contentDir / "demo" / "demo.json").string() : file;
    try {
        talon::ScenarioRunner runner(talon::Scenario::load(scenario), options);
        const int status = runner.run();
        runner.summary().freshData = fresh.has_value();
        std::cout << runner.summary().text() << std::flush;
        return status;
    } catch (const std::exception& e) {
        return failedRun(e);
    }
}

struct WindowSize {
    int width = 1280;
    int height = 720;
};

/// `--size WIDTHxHEIGHT`: two whole numbers of pixels from 64 to 16384 and nothing else, or
/// nothing when the text is not that.
std::optional<WindowSize> windowSizeOf(const std::string& text) {
    constexpr int kSmallest = 64;
    constexpr int kLargest = 16384;
    WindowSize size;
    const char* const end = text.data() + text.size();
    const auto number = [&](const char* from, int& out) {
        const auto [next, error] = std::from_chars(from, end, out);
        return error == std::errc() && from != next && out >= kSmallest && out <= kLargest ? next : nullptr;
    };
    const char* x = number(text.data(), size.width);
    if (!x || x == end || *x != 'x') return std::nullopt;
    const char* rest = number(x + 1, size.height);
    if (!rest || rest != end) return std::nullopt;
    return size;
}

// Why `talon play` cannot open a window here, or empty when it may.
std::string windowMissing(bool headless) {
    if (headless) return "--headless given";
    if (std::string why = talon::displayMissing(); !why.empty()) return why;
#if !defined(TALON_HAS_WINDOW) && defined(TALON_WINDOW_BUILT)
    if (const fs::path program = talon::windowProgram(); !fs::exists(program))
        return "the window program " + program.string() + " is missing (it belongs beside " + program.parent_path().string() + "/talon)";
#elif !defined(TALON_HAS_WINDOW)
    return "this build has no window (SDL2, OpenGL or FreeType were missing when it was built)";
#endif
    return {};
}

#ifdef TALON_HAS_WINDOW
// Plays in the window: the demo, a scenario, or free play from the start-up scene until the
// window is closed. Returns nothing when the window cannot open, after saying why.
std::optional<int> playInWindow(CommandLine& line) {
    // The player's settings, from their configuration folder; a file that does not read is told
    // and left as it is, and the play goes on with the defaults without writing over it.
    const fs::path settingsFile = talon::UserSettings::defaultFile();
    talon::UserSettings settings;
    bool settingsKept = !settingsFile.empty();
    try {
        settings = talon::UserSettings::load(settingsFile);
    } catch (const talon::UserSettingsError& e) {
        std::cerr << "talon: " << e.what() << "; playing with the default settings, and the file is left as it is\n";
        settingsKept = false;
    }
    talon::WindowOptions window;
    window.width = settings.windowWidth;
    window.height = settings.windowHeight;
    window.fullscreen = settings.fullscreen;
    window.programCache = talon::ProgramCache::defaultFolder();
    if (const auto given = windowSizeOf(line.size)) {
        window.width = given->width;
        window.height = given->height;
    }
    talon::RunOptions options = runOptionsOf(line);
    options.realTimeNetwork = true;
    // The demo and scenarios start from a fresh install, as `talon run` does; free play goes on
    // with the player's own saved game (the default data folder).
    const bool freePlay = !line.demo && line.playScenario.empty();
    std::optional<talon::FreshDataFolder> fresh;
    if (line.data.empty() && !freePlay) fresh.emplace("talon-play");
    options.dataDir = fresh ? fresh->path() : fs::path(line.data);

    talon::Scenario scenario;
    try {
        if (line.demo) scenario = talon::Scenario::load((options.contentDir / "demo" / "demo.json").string());
        if (!line.playScenario.empty()) scenario = talon::Scenario::load(line.playScenario);
    } catch (const std::exception& e) {
        std::cerr << "talon: " << e.what() << '\n';
        return talon::kRunBadInput;
    }
    if (freePlay) scenario.until = std::numeric_limits<double>::infinity();
    // A scenario plays in the window as `talon run` plays it: the host adds no camera drag.
    window.cameraFollows = window.cameraFollows && freePlay;
    std::unique_ptr<talon::WindowPlay> host;
    try {
        host = std::make_unique<talon::WindowPlay>(window, line.record.empty() ? std::nullopt : std::optional<fs::path>(line.record),
                                                   settings, settingsKept ? settingsFile : fs::path());
    } catch (const talon::WindowError& e) {
        std::cerr << "talon: " << e.what() << ": playing " << (line.playScenario.empty() ? std::string("the demo") : line.playScenario)
                  << " headless, narrated\n";
        return std::nullopt;
    }
    options.host = host.get();
    try {
        talon::ScenarioRunner runner(std::move(scenario), options);
        const int status = runner.run();
        runner.summary().freshData = fresh.has_value();
        std::cout << runner.summary().text() << std::flush;
        return status;
    } catch (const std::exception& e) {
        return failedRun(e);
    }
}
#endif

/// Why `--record FILE` cannot be written, checked before the play so that none is lost to a bad
/// name; empty when it can (or when nothing is recorded).
std::string recordProblem(const std::string& record) {
    if (record.empty()) return {};
    const std::string problem = talon::recordDestinationProblem(record);
    return problem.empty() ? problem : "--record " + record + ": " + problem;
}

// The content is found where the game plays: the window program finds it itself.
int playCommand(CommandLine& line) {
    if (!line.size.empty() && !windowSizeOf(line.size)) {
        std::cerr << "talon: --size: expected WIDTHxHEIGHT in pixels, each from 64 to 16384, got \"" << talon::excerpt(line.size) << "\"\n";
        return talon::kRunBadInput;
    }
    if (const std::string problem = recordProblem(line.record); !problem.empty()) {
        std::cerr << "talon: " << problem << '\n';
        return talon::kRunBadInput;
    }
    std::string why = windowMissing(line.headless);
#ifdef TALON_HAS_WINDOW
    if (!findContentFor(line)) return talon::kRunBadInput;
    if (why.empty())
        if (auto status = playInWindow(line)) return *status;
#else
    // The window lives in its own program; this one goes on only if that cannot start.
    if (why.empty()) why = talon::runWindowProgram(line.argv);
    if (!findContentFor(line)) return talon::kRunBadInput;
#endif
    if (!why.empty() && !line.record.empty()) std::cerr << "talon: --record records a play in the window; nothing is recorded\n";
    if (!why.empty())
        std::cerr << "talon: " << why << ": playing " << (line.playScenario.empty() ? std::string("the demo") : line.playScenario)
                  << " headless, narrated\n";
    return runScenario(line.playScenario, line, true, "talon-demo");
}

std::string counted(int n, const std::string& thing) { return std::to_string(n) + " " + thing + (n == 1 ? "" : "s"); }

// Loads every scene of the build list and runs the game's content checks in `data`.
int checkContentIn(const fs::path& content, const fs::path& data) {
    try {
        talon::RuntimeOptions options;
        options.contentDir = content;
        options.dataDir = data;
        options.throwawayData = true;
        talon::Runtime runtime(options);
        talon::ContentTally tally;
        auto findings = talon::ContentChecks::runAll(runtime.content(), &tally);
        for (auto& f : findings) std::cout << f.text() << '\n';
        if (findings.empty())
            std::cout << "content is sound: " << counted(tally.scenes, "scene") << ", " << counted(tally.objects, "object") << " ("
                      << content.string() << ")\n";
        else
            std::cout << "findings: " << findings.size() << '\n';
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

// The check gets a private data folder of its own, so the player's saved state is never touched,
// and a child process does the work, so the folder is removed however the check ends, a crash
// or an interrupt included.
int checkContent(CommandLine& line) {
    const fs::path& content = line.contentDir;
    std::optional<talon::FreshDataFolder> data;
    try {
        data.emplace("talon-check");
    } catch (const std::exception& e) {
        std::cerr << "talon: " << e.what() << '\n';
        return 2;
    }
    std::cout.flush();
    const pid_t child = ::fork();
    if (child == 0) {
        const int status = checkContentIn(content, data->path());
        std::cout.flush();
        std::_Exit(status);
    }
    if (child < 0) return checkContentIn(content, data->path());
    checkChild = child;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, forwardToCheck);
    int raw = 0;
    while (::waitpid(child, &raw, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    std::cerr << "talon: the content check crashed (" << ::strsignal(WTERMSIG(raw)) << ")\n";
    return 128 + WTERMSIG(raw);
}

/// `talon help`: what the command is and each subcommand in one line. (CLI11's own help of the
/// whole app shows the chosen subcommand's once one is parsed, and `help` is one.)
std::string overview(const CLI::App& app) {
    std::string out = "talon " + std::string(TALON_VERSION) +
        ": the bird-of-prey game, in a window or headless\n\nUsage: talon COMMAND [OPTIONS]\n\nCommands:\n";
    std::size_t width = 0;
    for (const auto* sub : app.get_subcommands({})) width = std::max(width, sub->get_name().size() + 2);
    for (const auto* sub : app.get_subcommands({})) {
        std::string name = sub->get_name();
        name.resize(width, ' ');
        out += "  " + name + sub->get_description() + "\n";
    }
    return out + "\n`talon help COMMAND` shows a command's options; `talon --version` the version.\n";
}

std::vector<Command> commands(CLI::App& app) {
    return {
        {"run", "Run a scenario headless from a fresh install (the saved game is not touched), print a summary",
         [](CLI::App& sub, CommandLine& line) {
             sub.add_option("scenario", line.scenario, "Scenario file (JSON)")->required();
             addRunOptions(sub, line, "Data folder to start from and keep (default: a fresh one, removed afterwards)");
             sub.add_flag("--narrate", line.narrate, "Print the run as lines a person reads, inspections included");
         },
         [](CommandLine& line) { return runScenario(line.scenario, line, line.narrate, "talon-run"); }},
        {"play", "Play the game in a window with your saved game (without a display: the demo, headless and narrated)",
         [](CLI::App& sub, CommandLine& line) {
             addRunOptions(sub, line,
                           "Data folder (default: your saved game, $XDG_DATA_HOME/talon; with --demo, --scenario or no "
                           "window: a fresh one, removed afterwards)");
             sub.add_flag("--demo", line.demo, "Play the shipped demo in the window, from a fresh install");
             sub.add_option("--scenario", line.playScenario, "Play a scenario in the window, with the steps and trace of `talon run`");
             sub.add_option("--record", line.record, "Write the play as a scenario that `talon run` replays");
             sub.add_option("--size", line.size, "Window size in pixels, WIDTHxHEIGHT (default: the settings' size, 1280x720)");
             sub.add_flag("--headless", line.headless, "Play without a window: the demo (or --scenario), narrated");
         },
         [](CommandLine& line) { return playCommand(line); }, false},
        {"check", "Check the content for what would break the game at run time (the saved game is not touched)",
         [](CLI::App& sub, CommandLine& line) { addContentOption(sub, line); }, [](CommandLine& line) { return checkContent(line); }},
        {"reset", "Delete your saved game (asks first)",
         [](CLI::App& sub, CommandLine& line) {
             sub.add_option("--data", line.data, "Data folder whose saved game goes (default: $XDG_DATA_HOME/talon)");
             sub.add_flag("--yes", line.yes, "Delete without asking");
         },
         [](CommandLine& line) {
             const fs::path data = line.data.empty() ? talon::Runtime::defaultDataDir() : fs::path(line.data);
             return talon::SavedGameReset(data).run(line.yes, std::cin, std::cerr);
         },
         false},
        {"help", "Show the commands, one command's options (talon help run), or the component types (talon help types)",
         [](CLI::App& sub, CommandLine& line) {
             sub.add_option("command", line.helpTopic, "A command, or \"types\"");
             sub.add_option("type", line.helpType, "With \"types\": one component type");
         },
         [&app](CommandLine& line) {
             if (line.helpTopic == "types") return talon::printTypeHelp(line.helpType, std::cout, std::cerr);
             if (line.helpTopic.empty()) {
                 std::cout << overview(app);
                 return 0;
             }
             for (const auto* sub : app.get_subcommands({}))
                 if (sub->get_name() == line.helpTopic) {
                     std::cout << sub->help(app.get_name());
                     if (line.helpTopic == "run") std::cout << talon::stepReferenceText(talon::scenarioSteps());
                     return 0;
                 }
             std::cerr << "talon: no command \"" << line.helpTopic << "\"\n";
             return 2;
         },
         false},
    };
}

std::string names(const std::vector<Command>& table) {
    std::string out;
    for (const auto& c : table) out += (out.empty() ? "" : ", ") + c.name;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    talon::registerGameLibraries();
    CLI::App app{"Talon: the bird-of-prey game, in a window or headless", "talon"};
    app.set_version_flag("--version", std::string("talon ") + TALON_VERSION);
    CommandLine line;
    line.argv = argv;
    std::vector<Command> table = commands(app);
    // The bot's commands, before help.
    talon::BotCommands bot;
    table.insert(table.end() - 2,
                 {{"autoplay", talon::BotCommands::kAutoplaySummary,
                   [&bot](CLI::App& sub, CommandLine& l) {
                       addContentOption(sub, l);
                       bot.addAutoplayOptions(sub);
                   },
                   [&bot](CommandLine& l) { return bot.runAutoplay(l.contentDir); }},
                  {"monkey", talon::BotCommands::kMonkeySummary,
                   [&bot](CLI::App& sub, CommandLine& l) {
                       addContentOption(sub, l);
                       bot.addMonkeyOptions(sub);
                   },
                   [&bot](CommandLine& l) { return bot.runMonkey(l.contentDir); }}});

    if (argc < 2) {
        std::cerr << "talon: a command is required: " << names(table) << " (talon help shows them)\n";
        return 2;
    }
    const std::string first = argv[1];
    if (first[0] != '-' && std::none_of(table.begin(), table.end(), [&](const Command& c) { return c.name == first; })) {
        std::cerr << "talon: unknown command \"" << first << "\"; the commands are " << names(table) << '\n';
        return 2;
    }

    std::vector<CLI::App*> subs;
    for (auto& command : table) {
        CLI::App* sub = app.add_subcommand(command.name, command.summary);
        command.options(*sub, line);
        subs.push_back(sub);
    }
    app.require_subcommand(1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!*subs[i]) continue;
        if (table[i].needsContent && !findContentFor(line)) return 2;
        return table[i].action(line);
    }
    return 2;
}
