/*
 * Plays one quest with the bot in a data directory of its own and condenses it into a record that
 * converts to and from JSON. Each frame the driver hands the scene to the bot, whose steps go back
 * into the runner; the frame check then counts coins and ends the run once the bot has an outcome.
 * Exceptions during play become an "error" outcome rather than reaching the caller.
 */
#include "bot/QuestRun.h"

#include "bot/AutoplayBot.h"
#include "bot/SceneView.h"
#include "platform/storage/CurrencyStore.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/StorageSystem.h"
#include "scenario/ScenarioRunner.h"

#include <fstream>
#include <unistd.h>

namespace talon {

QuestRun QuestRun::play(const Options& options) {
    namespace fs = std::filesystem;
    QuestRun result;
    result.quest = options.quest;
    result.seed = options.seed;

    Scenario scenario;
    scenario.startScene = "GamePlay";
    scenario.fps = 50;
    scenario.seed = options.seed;
    scenario.coins = options.coins;
    scenario.prefs = {{"currentQuest", {{"int", options.quest}}}, {"Tutorial", {{"int", 1}}}, {"Attack", {{"int", options.attackCharges}}}};
    // Runs 30 s past the limit given to the bot, so 300 becomes 330 and the bot has room to settle
    // on an outcome itself.
    scenario.until = options.timeLimit + 30;

    // The counter separates runs within one process and the process id separates processes. It is
    // a plain int, so calls must not overlap on several threads.
    static int runNumber = 0;
    const fs::path data = fs::temp_directory_path() / ("talon-autoplay-" + std::to_string(::getpid()) + "-" + std::to_string(++runNumber));
    fs::remove_all(data);
    RunOptions run;
    run.contentDir = options.contentDir;
    run.dataDir = data;
    try {
        ScenarioRunner runner(std::move(scenario), run);
        AutoplayBot bot([&](nlohmann::json step) { runner.perform(std::move(step)); }, options.timeLimit);
        int lastCoins = options.coins;
        runner.setDriver([&](ScenarioRunner& r) {
            const SceneView view = SceneView::read(r.runtime().engine());
            // Keeps the first briefing shown; later ones don't replace it.
            if (result.briefing.empty() && !view.briefing.empty()) result.briefing = view.briefing;
            bot.frame(r.time(), view);
        });
        runner.setFrameCheck([&](ScenarioRunner& r) {
            const int coins = r.runtime().storage().currency().getFunds("coins");
            // Only rises count, so spending doesn't reduce the earnings: 100, 130, 90, 95 gives 30
            // + 5 = 35.
            if (coins > lastCoins) result.coinsEarned += coins - lastCoins;
            lastCoins = coins;
            return bot.outcome() == AutoplayBot::Outcome::Playing;
        });
        const int status = runner.run();
        if (bot.outcome() == AutoplayBot::Outcome::Playing)
            result.outcome = "time out", result.explanation = "the run ended before the quest did";
        else
            result.outcome = AutoplayBot::outcomeName(bot.outcome()), result.explanation = bot.explanation();
        // A failed step overrides only a completed quest; any other outcome keeps its own
        // explanation.
        if (status != 0 && result.completed())
            result.outcome = "error", result.explanation = "a step of the run failed (status " + std::to_string(status) + ")";
        const auto& tally = bot.tally();
        result.seconds = tally.questSeconds;
        result.damageTaken = tally.damageTaken;
        result.revives = tally.revives;
        auto& prefs = runner.runtime().storage().prefs();
        // Starting with 3 charges and ending with 1 gives 2. A missing key counts as none used,
        // and charges gained beyond the start are clamped to 0.
        result.specialAttacks =
            std::max(0, options.attackCharges - (prefs.hasKey("Attack") ? prefs.getInt("Attack") : options.attackCharges));
        if (options.scenarioFile) {
            std::ofstream out(*options.scenarioFile, std::ios::trunc);
            out << runner.recordedScenario().dump(1) << '\n';
            // Caught below, so an unwritable file turns the run into an "error" while the figures
            // already stored stay.
            if (!out) throw std::runtime_error(options.scenarioFile->string() + ": cannot be written");
            result.scenario = options.scenarioFile->string();
        }
    } catch (const std::exception& e) {
        result.outcome = "error";
        result.explanation = e.what();
    }
    std::error_code ignored;
    fs::remove_all(data, ignored);
    return result;
}

// The keys must match those in fromJson, which requires every one of them.
nlohmann::json QuestRun::toJson() const {
    return {{"quest", quest},
            {"seed", seed},
            {"outcome", outcome},
            {"explanation", explanation},
            {"briefing", briefing},
            {"seconds", seconds},
            {"coinsEarned", coinsEarned},
            {"damageTaken", damageTaken},
            {"revives", revives},
            {"specialAttacks", specialAttacks},
            {"scenario", scenario}};
}

QuestRun QuestRun::fromJson(const nlohmann::json& j) {
    QuestRun r;
    // A missing key or a wrong type surfaces as one std::runtime_error, so callers needn't know
    // the JSON library's exceptions.
    try {
        r.quest = j.at("quest").get<int>();
        r.seed = j.at("seed").get<std::uint32_t>();
        r.outcome = j.at("outcome").get<std::string>();
        r.explanation = j.at("explanation").get<std::string>();
        r.briefing = j.at("briefing").get<std::string>();
        r.seconds = j.at("seconds").get<double>();
        r.coinsEarned = j.at("coinsEarned").get<int>();
        r.damageTaken = j.at("damageTaken").get<double>();
        r.revives = j.at("revives").get<int>();
        r.specialAttacks = j.at("specialAttacks").get<int>();
        r.scenario = j.at("scenario").get<std::string>();
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("expected a run result: ") + e.what());
    }
    return r;
}

}  // namespace talon
