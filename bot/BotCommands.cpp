#include "bot/BotCommands.h"

#include "bot/AutoplaySweep.h"
#include "bot/BalanceReport.h"
#include "bot/Monkey.h"
#include "bot/QuestRun.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <regex>
#include <thread>

namespace talon {
namespace {

/// The number of quests of the content's level: the length of its quest manager's `Quest` list.
int questCount(const std::filesystem::path& content) {
    const std::filesystem::path scene = content / "scenes" / "GamePlay.json";
    std::ifstream in(scene);
    if (!in) throw std::runtime_error(scene.string() + ": cannot be read");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    int count = -1;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& objects) {
        if (!objects.is_array()) return;
        for (const auto& o : objects) {
            for (const auto& c : o.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "QuestManager" && c.contains("Quest") && c["Quest"].is_array())
                    count = static_cast<int>(c["Quest"].size());
            walk(o.value("children", nlohmann::json::array()));
        }
    };
    if (doc.is_object()) walk(doc.value("objects", nlohmann::json::array()));
    if (count < 0) throw std::runtime_error(scene.string() + ": expected a QuestManager with a Quest list");
    return count;
}

}  // namespace

struct BotCommands::Options {
    std::string quests;
    int quest = -1;
    std::uint32_t seed = 1;
    int seeds = 3;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string report = "autoplay-report";
    std::string jobsFile;
    std::string merge;
    std::string result;
    std::string scenario;
    std::string failureScenario;
    double timeLimit = 240;
    int monkeyRuns = 1;
    double monkeySeconds = 120;
    double frameLimitMs = 250;
    double budget = 0;
    std::string monkeyOut = ".";
};

BotCommands::BotCommands() : options_(std::make_unique<Options>()) {}

void BotCommands::addAutoplayOptions(CLI::App& a) {
    Options& o = *options_;
    a.add_option("--quests", o.quests, "Quest range, FIRST-LAST or one number (default: every quest)");
    a.add_option("--seeds", o.seeds, "Seeds per quest")->check(CLI::Range(1, 100000));
    a.add_option("--first-seed", o.seed, "First seed of the sweep");
    a.add_option("--jobs", o.jobs, "Runs at a time, each its own process (default: every core)")->check(CLI::Range(1, 4096));
    a.add_option("--report", o.report, "Report folder: runs/, scenarios/, report.json, report.html");
    a.add_option("--jobs-file", o.jobsFile, "Write the runs' commands, one a line, for GNU parallel, and stop");
    a.add_option("--merge", o.merge, "Merge the run results of a report folder into its report, and stop");
    a.add_option("--time-limit", o.timeLimit, "Seconds a quest may take before it counts as timed out")->check(CLI::PositiveNumber);
    a.add_option("--quest", o.quest, "Play one quest on one seed (--seed) in this process");
    a.add_option("--seed", o.seed, "The seed of --quest");
    a.add_option("--result", o.result, "With --quest: write the run's result (JSON) here");
    a.add_option("--scenario", o.scenario, "With --quest: write the scenario that replays the run here");
    a.add_option("--failure-scenario", o.failureScenario, "With --quest: write the replaying scenario here when the quest fails");
}

void BotCommands::addMonkeyOptions(CLI::App& m) {
    Options& o = *options_;
    m.add_option("--seed", o.seed, "Seed of the first run");
    m.add_option("--runs", o.monkeyRuns, "Runs, on consecutive seeds")->check(CLI::Range(1, 1000000));
    m.add_option("--seconds", o.monkeySeconds, "Game seconds of each run")->check(CLI::PositiveNumber);
    m.add_option("--frame-limit-ms", o.frameLimitMs, "Wall-clock milliseconds a frame may take")->check(CLI::PositiveNumber);
    m.add_option("--budget", o.budget, "Wall-clock seconds after which no further run starts (0: no bound)");
    m.add_option("--out", o.monkeyOut, "Folder for the reproducing scenario of a broken invariant");
}

BotCommands::~BotCommands() = default;

int BotCommands::runMonkey(const std::filesystem::path& content) {
    const Options& o = *options_;
    {
        const auto started = std::chrono::steady_clock::now();
        for (int i = 0; i < o.monkeyRuns; ++i) {
            if (o.budget > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() > o.budget) break;
            Monkey monkey;
            monkey.contentDir = content;
            monkey.seed = o.seed + static_cast<std::uint32_t>(i);
            monkey.seconds = o.monkeySeconds;
            monkey.frameLimitMs = o.frameLimitMs;
            monkey.outDir = o.monkeyOut;
            try {
                const Monkey::Result r = monkey.run();
                if (!r.held) {
                    std::cerr << "talon monkey: seed " << monkey.seed << ": " << r.violation << "\n  replay: talon run " << r.scenario
                              << '\n';
                    return 1;
                }
                std::cout << "monkey seed " << monkey.seed << ": " << r.frames << " frames, " << r.actions
                          << " actions, every invariant held\n";
            } catch (const std::exception& e) {
                std::cerr << "talon monkey: " << e.what() << '\n';
                return 2;
            }
        }
        return 0;
    }
}

int BotCommands::runAutoplay(const std::filesystem::path& content) {
    namespace fs = std::filesystem;
    const Options& o = *options_;
    try {
        if (o.quest >= 0) {
            if (const int count = questCount(content); o.quest >= count)
                throw std::runtime_error("--quest: the level has quests 0 to " + std::to_string(count - 1) + ", got " +
                                         std::to_string(o.quest));
            QuestRun::Options run;
            run.contentDir = content;
            run.quest = o.quest;
            run.seed = o.seed;
            run.timeLimit = o.timeLimit;
            const fs::path scenario = !o.scenario.empty() ? fs::path(o.scenario) : fs::path(o.failureScenario);
            if (!scenario.empty()) run.scenarioFile = scenario;
            QuestRun result = QuestRun::play(run);
            if (o.scenario.empty() && !o.failureScenario.empty() && result.completed()) {
                fs::remove(scenario);
                result.scenario.clear();
            }
            if (!o.result.empty()) {
                std::ofstream out(o.result, std::ios::trunc);
                out << result.toJson().dump(1) << '\n';
                if (!out) throw std::runtime_error(o.result + ": cannot be written");
            } else {
                std::cout << result.toJson().dump(1) << '\n';
            }
            return result.completed() ? 0 : 1;
        }
        if (!o.merge.empty()) {
            const BalanceReport report = BalanceReport::fromFolder(o.merge);
            report.write(o.merge);
            return report.allCompleted() ? 0 : 1;
        }
        AutoplaySweep sweep;
        sweep.talon = fs::canonical("/proc/self/exe");
        sweep.contentDir = fs::absolute(content);
        sweep.reportDir = fs::absolute(o.report);
        sweep.seeds = o.seeds;
        sweep.firstSeed = o.seed;
        sweep.timeLimit = o.timeLimit;
        const int count = questCount(content);
        sweep.firstQuest = 0;
        sweep.lastQuest = count - 1;
        if (!o.quests.empty()) {
            std::smatch m;
            if (!std::regex_match(o.quests, m, std::regex(R"((\d+)(?:-(\d+))?)")))
                throw std::runtime_error("--quests: expected FIRST-LAST or one quest number, got \"" + o.quests + "\"");
            sweep.firstQuest = std::stoi(m[1]);
            sweep.lastQuest = m[2].matched ? std::stoi(m[2]) : sweep.firstQuest;
            if (sweep.firstQuest > sweep.lastQuest || sweep.lastQuest >= count)
                throw std::runtime_error("--quests: the level has quests 0 to " + std::to_string(count - 1) + ", got \"" + o.quests + "\"");
        }
        if (!o.jobsFile.empty()) {
            sweep.writeJobsFile(o.jobsFile);
            return 0;
        }
        fs::remove_all(sweep.reportDir / "runs");
        fs::remove_all(sweep.reportDir / "scenarios");
        sweep.run(o.jobs);
        const BalanceReport report = BalanceReport::fromFolder(sweep.reportDir);
        report.write(sweep.reportDir);
        return report.allCompleted() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "talon autoplay: " << e.what() << '\n';
        return 2;
    }
}

}  // namespace talon
