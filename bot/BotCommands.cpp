/*
 * Turns the options of the autoplay and monkey commands into bot runs, files in a report folder
 * and an exit code. The option parser writes straight into one shared options object, so the
 * functions that add options must come before parsing and the run functions after it. Autoplay
 * then merges, plays one quest, plays campaigns or sweeps, and all but the single quest and a
 * sweep that stops at its jobs file end by building a report from the folder's files. Monkey runs
 * go seed by seed until the first broken invariant. Both commands return 0 for success, 1 for a
 * failed quest or broken invariant and 2 for an exception.
 */
#include "bot/BotCommands.h"

#include "bot/AutoplaySweep.h"
#include "bot/BalanceReport.h"
#include "bot/Campaign.h"
#include "bot/LevelFacts.h"
#include "bot/Monkey.h"
#include "bot/QuestRun.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <thread>

namespace talon {
namespace {

std::string campaignFile(std::uint32_t seed) { return "seed-" + std::to_string(seed) + ".json"; }

/// Plays the level's campaign on one seed into `report/campaigns/` (scenarios of failed attempts
/// into `report/scenarios/`).
Campaign playCampaign(const std::filesystem::path& content, const std::filesystem::path& report, std::uint32_t seed, double timeLimit,
                      const LevelFacts& facts, int stopBefore = -1) {
    namespace fs = std::filesystem;
    // Creates the folders first, since opening an output stream does not create missing parent
    // directories. Folders that already exist are left as they are, so a second seed adds to the
    // first one's files.
    fs::create_directories(report / "campaigns");
    fs::create_directories(report / "scenarios");
    Campaign::Options options;
    options.contentDir = content;
    options.seed = seed;
    options.timeLimit = timeLimit;
    options.scenarioDir = report / "scenarios";
    // Passed through unchanged: the sweep gives its last quest, because it needs wallets up to
    // there and no further, while full campaigns leave the default of -1.
    options.stopBefore = stopBefore;
    Campaign campaign = Campaign::play(options, facts);
    std::ofstream out(report / "campaigns" / campaignFile(seed), std::ios::trunc);
    out << campaign.toJson().dump(1) << '\n';
    // A stream that failed to open ignores the write and stays failed, so this one test after
    // writing also reports a path that could not be opened.
    if (!out) throw std::runtime_error((report / "campaigns" / campaignFile(seed)).string() + ": cannot be written");
    return campaign;
}

/// The wallets of the first campaign in a report folder, one per quest, and the quests where its
/// bird lost a tenth of its life or more (the predators').
struct CampaignSaves {
    // Indexed by quest number, and cut to the level's quest count when the campaign holds more.
    std::vector<Wallet> wallets;
    // Quest numbers in ascending order, each a valid index into `wallets`.
    std::vector<int> hardQuests;
};

// Throws on a missing folder, a folder without .json files or an unreadable campaign, so the
// caller gets either usable saves or an error that names the path.
CampaignSaves campaignSaves(const std::filesystem::path& folder, int quests) {
    const std::filesystem::path dir = folder / "campaigns";
    if (!std::filesystem::is_directory(dir))
        throw std::runtime_error("--saves: " + dir.string() + ": no campaigns (expected the folder of autoplay --campaign)");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (files.empty()) throw std::runtime_error("--saves: " + dir.string() + ": no campaigns");
    // Directory iteration has no defined order, so sorting makes the choice repeatable. Paths
    // compare as text: seed-10.json comes before seed-2.json.
    std::sort(files.begin(), files.end());
    std::ifstream in(files.front());
    try {
        const Campaign campaign = Campaign::fromJson(nlohmann::json::parse(in));
        CampaignSaves saves{campaign.wallets, {}};
        // The campaign may come from content with more quests than this level. With 12 wallets and
        // 10 quests, the last two are dropped; a shorter list is not padded.
        if (static_cast<int>(saves.wallets.size()) > quests) saves.wallets.resize(static_cast<std::size_t>(quests));
        // Quests without a final run are skipped. The bound is inclusive: a run that lost exactly
        // 0.1 of the bird's health counts as hard.
        for (int q = 0; q < static_cast<int>(saves.wallets.size()); ++q)
            if (const QuestRun* run = campaign.finalRun(q); run && run->healthLostShare() >= 0.1) saves.hardQuests.push_back(q);
        return saves;
    } catch (const std::exception& e) {
        // Parser and conversion errors do not know which file they came from, so the path is put
        // in front before the error goes on to the caller.
        throw std::runtime_error(files.front().string() + ": " + e.what());
    }
}

/// A monkey run's coverage in one line.
std::string coverage(const Monkey::Result& r) {
    // Goes through a string stream so that one lambda serves sets of numbers and sets of text
    // alike. A set of 0 and 3 gives "0, 3"; an empty one gives "none".
    auto list = [](const auto& set) {
        std::string out;
        for (const auto& x : set) {
            std::ostringstream item;
            item << x;
            out += (out.empty() ? "" : ", ") + item.str();
        }
        return out.empty() ? std::string("none") : out;
    };
    return "scenes " + list(r.scenes) + "; panels " + list(r.panels) + "; quests played " + list(r.quests) + ", completed " +
        list(r.completed) + "; " + std::to_string(r.buttons.size()) + " buttons tapped";
}

}  // namespace

// Values stand at these defaults unless the command line sets them. A negative `quest`, `coins` or
// `charges` means not given, and an empty string turns its option off. `seed` serves several
// options: the first seed of a sweep, the seed of a single quest and the first seed of the monkey.
struct BotCommands::Options {
    std::string quests;
    int quest = -1;
    std::uint32_t seed = 1;
    int seeds = 3;
    // hardware_concurrency may return 0 when the core count is unknown; the lower bound keeps at
    // least one job.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string report = "autoplay-report";
    std::string jobsFile;
    std::string merge;
    std::string result;
    std::string scenario;
    std::string failureScenario;
    double timeLimit = 240;
    bool campaign = false;
    std::string against;
    int coins = -1;
    int charges = -1;
    int monkeyRuns = 1;
    double monkeySeconds = 120;
    double frameLimitMs = 250;
    double budget = 0;
    std::string monkeyOut = ".";
    std::string saves;
};

BotCommands::BotCommands() : options_(std::make_unique<Options>()) {}

// Binds each option to a field of `*options_` by reference, so this object must outlive the parse.
// The modes are not declared exclusive here; runAutoplay settles it by order: --merge, then
// --quest, then --campaign, then the sweep.
void BotCommands::addAutoplayOptions(CLI::App& a) {
    Options& o = *options_;
    a.add_option("--quests", o.quests, "Quest range, FIRST-LAST or one number (default: every quest)");
    a.add_option("--seeds", o.seeds, "Seeds per quest")->check(CLI::Range(1, 100000));
    // Shares its field with --seed below, so both names set the same number.
    a.add_option("--first-seed", o.seed, "First seed of the sweep");
    a.add_option("--jobs", o.jobs, "Runs at a time, each its own process (default: every core)")->check(CLI::Range(1, 4096));
    a.add_option("--report", o.report, "Report folder: runs/, scenarios/, report.json, report.html");
    a.add_option("--jobs-file", o.jobsFile, "Write the runs' commands, one a line, for GNU parallel, and stop");
    a.add_option("--merge", o.merge, "Merge the run results of a report folder into its report, and stop");
    a.add_option("--time-limit", o.timeLimit, "Seconds a quest may take before it counts as timed out")->check(CLI::PositiveNumber);
    a.add_option("--against", o.against, "Compare the report with an earlier report folder's: what got longer, harder, cheaper");
    a.add_flag("--campaign", o.campaign, "Play the level from a fresh install, quest after quest in one save, on each seed");
    a.add_option("--coins", o.coins, "With --quest: the coins the run starts with (default: the campaign's at that quest)")
        ->check(CLI::NonNegativeNumber);
    a.add_option("--charges", o.charges, "With --quest: the special-attack charges it starts with (default: the campaign's)")
        ->check(CLI::NonNegativeNumber);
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
    m.add_option("--saves", o.saves,
                 "A report folder of `autoplay --campaign`: start each run in the level at a quest of its campaign, with its wallet");
}

// Defined here, where Options is a complete type, as the unique_ptr needs that to delete it.
BotCommands::~BotCommands() = default;

int BotCommands::runMonkey(const std::filesystem::path& content) {
    const Options& o = *options_;
    // Stays empty without --saves, and each monkey then gets empty lists of wallets and hard
    // quests.
    CampaignSaves saves;
    try {
        // The saves are read before the first run, so a bad folder ends the command with 2 before
        // anything is played.
        if (!o.saves.empty()) saves = campaignSaves(o.saves, LevelFacts::read(content).quests);
    } catch (const std::exception& e) {
        std::cerr << "talon monkey: " << e.what() << '\n';
        return 2;
    }
    {
        // A steady clock, so a change of the system time during a long session cannot stretch or
        // cut the budget.
        const auto started = std::chrono::steady_clock::now();
        // What the runs reached together, for a bounded run of many.
        Monkey::Result reached;
        int runs = 0;
        for (int i = 0; i < o.monkeyRuns; ++i) {
            // Tested only between runs, so a run under way is finished even past the budget. With
            // a budget of 60 and runs of 25 wall-clock seconds, runs start at 0, 25 and 50, and
            // the test at 75 stops the loop.
            if (o.budget > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() > o.budget) break;
            Monkey monkey;
            monkey.contentDir = content;
            // Consecutive seeds let a later run be repeated alone: with --seed 5 and three runs,
            // the last is --seed 7 with one run.
            monkey.seed = o.seed + static_cast<std::uint32_t>(i);
            monkey.seconds = o.monkeySeconds;
            monkey.frameLimitMs = o.frameLimitMs;
            monkey.outDir = o.monkeyOut;
            monkey.saves = saves.wallets;
            monkey.hardQuests = saves.hardQuests;
            try {
                const Monkey::Result r = monkey.run();
                // The first broken invariant ends the command with 1, leaving out the remaining
                // seeds and the summary; the message gives the seed and the scenario to replay.
                if (!r.held) {
                    std::cerr << "talon monkey: seed " << monkey.seed << ": " << r.violation << "\n  replay: talon run " << r.scenario
                              << '\n';
                    return 1;
                }
                std::cout << "monkey seed " << monkey.seed << ": " << r.frames << " frames, " << r.actions
                          << " actions, every invariant held; " << coverage(r) << '\n';
                ++runs;
                reached.scenes.insert(r.scenes.begin(), r.scenes.end());
                reached.panels.insert(r.panels.begin(), r.panels.end());
                reached.buttons.insert(r.buttons.begin(), r.buttons.end());
                reached.quests.insert(r.quests.begin(), r.quests.end());
                reached.completed.insert(r.completed.begin(), r.completed.end());
            } catch (const std::exception& e) {
                std::cerr << "talon monkey: " << e.what() << '\n';
                return 2;
            }
        }
        // With a single run the summary would only repeat its line. `runs` counts the runs that
        // finished, which the budget can make fewer than asked for.
        if (runs > 1) std::cout << "monkey: " << runs << " runs held; together they reached " << coverage(reached) << '\n';
        return 0;
    }
}

// Errors thrown by the modes it calls, playOneQuest and playCampaigns included, end up in the
// catch below and become exit code 2, which keeps them apart from the 1 of a quest that was not
// completed.
int BotCommands::runAutoplay(const std::filesystem::path& content) {
    namespace fs = std::filesystem;
    const Options& o = *options_;
    try {
        // Checked up front so that a mistyped folder fails at once and not after a long sweep,
        // when readReport opens the file.
        if (!o.against.empty() && !fs::is_regular_file(fs::path(o.against) / "report.json"))
            throw std::runtime_error("--against: " + (fs::path(o.against) / "report.json").string() + " cannot be read");
        // Plays nothing: the report is rebuilt from the run results already in the folder, such as
        // those left by the commands of a jobs file.
        if (!o.merge.empty()) {
            const BalanceReport report = readReport(o.merge, LevelFacts::read(content).skinPrices);
            report.write(o.merge);
            return report.allCompleted() ? 0 : 1;
        }
        const LevelFacts facts = LevelFacts::read(content);
        if (o.quest >= 0) return playOneQuest(content, facts);
        if (o.campaign) return playCampaigns(content, facts);
        AutoplaySweep sweep;
        // On Linux this link resolves to the running executable, so the sweep's processes use the
        // same binary however it was started.
        sweep.talon = fs::canonical("/proc/self/exe");
        // Absolute paths keep their meaning when a command is run from another working directory.
        sweep.contentDir = fs::absolute(content);
        sweep.reportDir = fs::absolute(o.report);
        sweep.seeds = o.seeds;
        sweep.firstSeed = o.seed;
        sweep.timeLimit = o.timeLimit;
        sweep.firstQuest = 0;
        sweep.lastQuest = facts.quests - 1;
        if (!o.quests.empty()) {
            std::smatch m;
            // The whole text must match. "3-5" gives quests 3 to 5; "4" leaves the second group
            // unmatched and gives 4 to 4; "-4" and "3-" are refused.
            if (!std::regex_match(o.quests, m, std::regex(R"((\d+)(?:-(\d+))?)")))
                throw std::runtime_error("--quests: expected FIRST-LAST or one quest number, got \"" + o.quests + "\"");
            sweep.firstQuest = std::stoi(m[1]);
            sweep.lastQuest = m[2].matched ? std::stoi(m[2]) : sweep.firstQuest;
            if (sweep.firstQuest > sweep.lastQuest || sweep.lastQuest >= facts.quests)
                throw std::runtime_error("--quests: the level has quests 0 to " + std::to_string(facts.quests - 1) + ", got \"" + o.quests +
                                         "\"");
        }
        // Results of an earlier sweep would otherwise be read into the new report, for instance
        // seeds that are no longer played. This has to come before the campaign below, which
        // writes into two of these folders. An existing report.json stays until the new report is
        // written.
        fs::remove_all(sweep.reportDir / "runs");
        fs::remove_all(sweep.reportDir / "scenarios");
        fs::remove_all(sweep.reportDir / "campaigns");
        // Each quest starts with the wallet a player reaching it has: the first seed's campaign.
        sweep.wallets = playCampaign(sweep.contentDir, sweep.reportDir, o.seed, o.timeLimit, facts, sweep.lastQuest).wallets;
        // Comes after the campaign because the sweep needs its wallets by then. No report is made
        // here; that is left to a later --merge.
        if (!o.jobsFile.empty()) {
            sweep.writeJobsFile(o.jobsFile);
            return 0;
        }
        sweep.run(o.jobs);
        const BalanceReport report = readReport(sweep.reportDir, facts.skinPrices);
        report.write(sweep.reportDir);
        return report.allCompleted() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "talon autoplay: " << e.what() << '\n';
        return 2;
    }
}

// Used by all modes that make a report, so --against works the same in each. The earlier report is
// read before the caller writes the new one, so --against may name the very folder being written.
BalanceReport BotCommands::readReport(const std::filesystem::path& folder, std::vector<int> skinPrices) const {
    BalanceReport report = BalanceReport::fromFolder(folder, std::move(skinPrices));
    if (const std::string& against = options_->against; !against.empty()) {
        const std::filesystem::path file = std::filesystem::path(against) / "report.json";
        std::ifstream in(file);
        if (!in) throw std::runtime_error("--against: " + file.string() + " cannot be read");
        // With exceptions turned off, malformed JSON gives a discarded value here instead of
        // throwing.
        report.setPrevious(nlohmann::json::parse(in, nullptr, false), file.string());
    }
    return report;
}

// Returns 0 when the quest was completed and 1 when not, and throws on a quest number beyond the
// level or a result file that cannot be written.
int BotCommands::playOneQuest(const std::filesystem::path& content, const LevelFacts& facts) const {
    namespace fs = std::filesystem;
    const Options& o = *options_;
    if (o.quest >= facts.quests)
        throw std::runtime_error("--quest: the level has quests 0 to " + std::to_string(facts.quests - 1) + ", got " +
                                 std::to_string(o.quest));
    QuestRun::Options run;
    run.contentDir = content;
    run.quest = o.quest;
    run.seed = o.seed;
    run.timeLimit = o.timeLimit;
    // -1 marks a part not given, to be filled in below.
    Wallet wallet{o.coins, o.charges};
    // One missing part is enough to play the campaign, and a given part is kept: --coins 50 alone
    // starts with 50 coins and the campaign's charges. Giving both skips the campaign and its
    // playing time. The campaign's seed is left at its default, so the wallet does not vary with
    // --seed.
    if (o.coins < 0 || o.charges < 0) {
        // The wallet of the campaign on the first seed, played up to this quest.
        Campaign::Options campaign;
        campaign.contentDir = content;
        campaign.timeLimit = o.timeLimit;
        campaign.stopBefore = o.quest;
        const Wallet reached = Campaign::play(campaign, facts).wallets.back();
        if (wallet.coins < 0) wallet.coins = reached.coins;
        if (wallet.charges < 0) wallet.charges = reached.charges;
    }
    run.coins = wallet.coins;
    run.attackCharges = wallet.charges;
    const std::size_t q = static_cast<std::size_t>(o.quest);
    // Asks for as many charges as the quest has deliveries, but at least one: 3 deliveries give 3,
    // while 0 or a quest past the end of the list gives 1.
    run.shopping.charges = std::max(1, q < facts.deliveries.size() ? facts.deliveries[q] : 0);
    // --scenario wins when both are given; the file is then kept whatever the outcome.
    const fs::path scenario = !o.scenario.empty() ? fs::path(o.scenario) : fs::path(o.failureScenario);
    if (!scenario.empty()) run.scenarioFile = scenario;
    QuestRun result = QuestRun::play(run);
    // Whether the quest fails is known only after play, so the scenario is recorded in any case
    // and deleted on success. The path is cleared too, or the result would point to a file that is
    // gone.
    if (o.scenario.empty() && !o.failureScenario.empty() && result.completed()) {
        fs::remove(scenario);
        result.scenario.clear();
    }
    if (!o.result.empty()) {
        std::ofstream out(o.result, std::ios::trunc);
        out << result.toJson().dump(1) << '\n';
        if (!out) throw std::runtime_error(o.result + ": cannot be written");
    } else {
        // Without --result the JSON goes to standard output.
        std::cout << result.toJson().dump(1) << '\n';
    }
    return result.completed() ? 0 : 1;
}

// Plays one whole campaign per seed and stores its runs in the layout of a sweep, so the same
// report code reads both.
int BotCommands::playCampaigns(const std::filesystem::path& content, const LevelFacts& facts) const {
    namespace fs = std::filesystem;
    const Options& o = *options_;
    const fs::path report = fs::absolute(o.report);
    fs::remove_all(report / "runs");
    fs::remove_all(report / "scenarios");
    fs::remove_all(report / "campaigns");
    // playCampaign creates the other two folders but not this one, which the result files below
    // need.
    fs::create_directories(report / "runs");
    for (int i = 0; i < o.seeds; ++i) {
        const std::uint32_t seed = o.seed + static_cast<std::uint32_t>(i);
        const Campaign campaign = playCampaign(fs::absolute(content), report, seed, o.timeLimit, facts);
        // The report reads a quest's last attempt on each seed as that seed's run, where a
        // sweep would have written it.
        AutoplaySweep names;
        names.reportDir = report;
        for (int q = 0; q < facts.quests; ++q) {
            const QuestRun* run = campaign.finalRun(q);
            // A quest without a final run in this campaign gets no result file.
            if (!run) continue;
            std::ofstream out(names.resultFile(q, seed), std::ios::trunc);
            out << run->toJson().dump(1) << '\n';
            if (!out) throw std::runtime_error(names.resultFile(q, seed).string() + ": cannot be written");
        }
        std::cout << "campaign seed " << seed << ": " << (campaign.completed ? "every quest completed" : "stopped") << ", "
                  << campaign.wallets.back().coins << " coins at the end\n";
    }
    const BalanceReport balance = readReport(report, facts.skinPrices);
    balance.write(report);
    return balance.allCompleted() ? 0 : 1;
}

}  // namespace talon
