/*
 * Plays one quest with the autoplay bot at the controls and boils the run down to a record that
 * can be written as JSON and read back. In a frame the driver shows the scene to the bot, whose
 * steps go to the runner; the frame check then compares the game's counters and stores with those
 * of the frame before and ends the run once the bot has an outcome. The watchers keep the previous
 * values, so they must see the frames in order and before those values are replaced. A standard
 * exception during the run becomes the outcome "error" instead of reaching the caller.
 */
#include "bot/QuestRun.h"

#include "bot/AutoplayBot.h"
#include "bot/Sight.h"
#include "platform/storage/CurrencyStore.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/StorageSystem.h"
#include "scenario/RunQuery.h"
#include "scenario/ScenarioRunner.h"

#include <fstream>
#include <unistd.h>

namespace talon {
namespace {

/// A number the running game holds, read the way a scenario's `inspect` reads it; `fallback`
/// when the object or member is not there.
double measured(Runtime& runtime, const std::string& query, double fallback) {
    // A JSON boolean is not a number, so a flag gives the fallback too; EarningWatch reads its
    // counters itself for that reason.
    const nlohmann::json value = runQuery(runtime, query);
    return value.is_number() ? value.get<double>() : fallback;
}

/// The running quest's entry of a quest list of the quest manager; -1 when there is none.
int questTarget(Runtime& runtime, const std::string& list) {
    const int quest = static_cast<int>(measured(runtime, "@QuestManager#QuestManager.currentQuest", -1));
    const nlohmann::json targets = runQuery(runtime, list);
    // The bounds are tested before indexing because reading past the end of a const JSON array is
    // undefined. With quest 2 and the list [3, 0, 1] the target is 1; with quest 3 the answer is
    // -1.
    if (quest < 0 || !targets.is_array() || static_cast<int>(targets.size()) <= quest || !targets[quest].is_number_integer()) return -1;
    return targets[quest].get<int>();
}

/// The quest's counters still short of their targets, in a designer's words ("kills 1 of 3").
std::string unmetTargets(Runtime& runtime) {
    if (measured(runtime, "@QuestManager#QuestManager.currentQuest", -1) < 0) return "the level did not start";
    struct Counter {
        const char* name;
        const char* count;
        const char* targets;
    };
    static const Counter counters[] = {
        {"checkpoints", "@GamePlay#GamePlay.CheckPoint", "@QuestManager#QuestManager.CheckPointsInLevel"},
        {"meals", "@GamePlay#GamePlay.EatCount", "@QuestManager#QuestManager.EatsInLevel"},
        {"deliveries", "@GamePlay#GamePlay.DropCount", "@QuestManager#QuestManager.DropsInLevel"},
        {"kills", "@QuestManager#QuestManager.enemyDead", "@QuestManager#QuestManager.KillsInLevel"},
    };
    std::string unmet;
    for (const Counter& c : counters) {
        const int target = questTarget(runtime, c.targets);
        // No entry for this quest means nothing to report. A target of 0 drops out below, as a
        // count of 0 is not short of it.
        if (target < 0) continue;
        const int count = static_cast<int>(measured(runtime, c.count, 0));
        if (count < target)
            unmet += (unmet.empty() ? "" : ", ") + std::string(c.name) + " " + std::to_string(count) + " of " + std::to_string(target);
    }
    // The text is not left empty: a run can stop after the last target is met but before the game
    // marks the quest completed.
    return unmet.empty() ? "none: every target was met and the completion under way when the run ended" : unmet;
}

/// Health as the game holds it, not as the bar shows it (the bar stops at 100).
struct HealthWatch {
    // -1 stands for no reading yet, so the first health value is not taken for a loss.
    double last = -1;
    double lost = 0;
    double maximum = 100;
    int deaths = 0;

    void frame(Runtime& runtime) {
        // When the health cannot be read, the last value stands in for it and the frame counts as
        // unchanged.
        const double now = measured(runtime, "@PlayerHealth#PlayerHealth.currentHealth", last);
        maximum = std::max(maximum, measured(runtime, "@PlayerHealth#PlayerHealth.startingHealth", maximum));
        if (last >= 0 && now < last) {
            // Adds up the falls and ignores healing: 100, 70, 90, 60 gives 60 lost, not 40.
            lost += last - now;
            // A death is the step from above 0 to 0 or less, so a bird that stays at 0 counts
            // once, and one that is revived and falls again counts twice.
            if (last > 0 && now <= 0) ++deaths;
        }
        last = now;
    }
};

/// Tells what paid each coin the balance gained, by the counter that rose in the same frame (or
/// the completion, or the drink the bot was taking), and what the bot spent each frame on.
struct EarningWatch {
    std::map<std::string, int> last;
    // Set by the caller before frame(): true when the quest asks for deliveries, which books
    // hunting time under them instead of under kills.
    bool carrying = false;

    void frame(Runtime& runtime, int gained, double dt, const std::string& goal, std::map<std::string, QuestRun::Earning>& earnings) {
        static const std::pair<const char*, const char*> counters[] = {
            {"kills", "@QuestManager#QuestManager.enemyDead"},
            {"meals", "@GamePlay#GamePlay.EatCount"},
            {"deliveries", "@GamePlay#GamePlay.DropCount"},
        };
        std::string payer;
        // The loop goes on after a payer is found, since a counter left stale would look like a
        // rise in a later frame. When two rise together, the first in the table gets all the coins
        // of the frame.
        for (const auto& [way, query] : counters) {
            const nlohmann::json value = runQuery(runtime, query);
            const int now = value.is_boolean() ? (value.get<bool>() ? 1 : 0) : (value.is_number() ? value.get<int>() : 0);
            if (payer.empty() && now > last[way]) payer = way;
            last[way] = now;
        }
        // The first word of the bot's goal is the activity: "hunt" from a goal that begins "hunt
        // ". A goal without a space is taken whole, because substr accepts npos as its length.
        const std::string doing = goal.substr(0, goal.find(' '));
        if (gained > 0) {
            // The completion pays after its delay, once the quest is marked completed.
            if (payer.empty() && runQuery(runtime, "@QuestManager#QuestManager.isCompleted") == true) payer = "quest rewards";
            if (payer.empty()) payer = doing == "drink" ? "drinks" : "other";
            earnings[payer].coins += gained;
        }
        // Time is booked whether or not coins came in, so coins over seconds gives what an
        // activity earns. Goals not named here add no time, and the sums can fall short of the
        // run's length.
        if (doing == "drink") earnings["drinks"].seconds += dt;
        if (doing == "eat") earnings["meals"].seconds += dt;
        if (doing == "drop" || (doing == "hunt" && carrying)) earnings["deliveries"].seconds += dt;
        if (doing == "hunt" && !carrying) earnings["kills"].seconds += dt;
    }
};

/// Notes what the game charged for each purchase the bot tapped: the saved game just before the
/// tap against the stores after the frame.
struct PurchaseWatch {
    // Holds a value only between the tap and the check of the same frame.
    std::optional<SavedGame> before;
    std::string button;
    // Summed over the run, so that play() can work out how many charges were used.
    int chargesBought = 0;

    static bool buys(const std::string& button) {
        for (const char* b : {"/Shop/BuyAttack", "RevivePnl/CoinsBtn", "SellerPanel/CoinsBtn", "InApp/BuyPnl/ConfirmBtn"})
            if (button.find(b) != std::string::npos) return true;
        return false;
    }

    // Must be called before the tap is performed, or the price would already be gone from the save
    // it reads. A second buying tap before the next check replaces the first.
    void tapped(Runtime& runtime, const std::string& path) {
        if (!buys(path)) return;
        before = SavedGame::read(runtime.storage());
        button = path;
    }

    void frame(Runtime& runtime, std::vector<QuestRun::Purchase>& purchases) {
        if (!before) return;
        const SavedGame after = SavedGame::read(runtime.storage());
        // A tap that took no coins, refused or free, leaves no purchase. Going from 500 to 300
        // coins and from 2 to 7 charges records "5 special attacks" at a price of 200.
        if (after.coins < before->coins) {
            std::string item = "goods from a trader";
            if (button.find("/Shop/BuyAttack") != std::string::npos) {
                chargesBought += after.charges() - before->charges();
                item = std::to_string(after.charges() - before->charges()) + " special attacks";
            } else if (button.find("RevivePnl") != std::string::npos) {
                item = "a revive";
            } else if (button.find("InApp") != std::string::npos) {
                // The skin is owned under its own name.
                item = "a skin";
                // Looks for a preference that is 1 now and was not before the tap; if several
                // changed that way, the last one names the skin.
                for (const auto& [key, value] : after.prefs.items())
                    if (value.contains("int") && value["int"] == 1 && before->intPref(key) != 1) item = "skin " + key;
            }
            purchases.push_back({item, before->coins - after.coins, after.coins, after.charges()});
        }
        // Cleared even when nothing was bought, so that coins spent later are not charged to this
        // tap.
        before.reset();
    }
};

}  // namespace

QuestRun QuestRun::play(const Options& options) {
    namespace fs = std::filesystem;
    QuestRun result;
    result.quest = options.quest;
    result.seed = options.seed;
    Scenario scenario;
    // A given save replaces the coins and charges of the options. result.quest still comes from
    // the options, so the caller has to pass a save whose currentQuest agrees with it.
    if (options.save) {
        scenario.coins = options.save->coins;
        scenario.prefs = options.save->prefs;
    } else {
        scenario.coins = options.coins;
        scenario.prefs = {
            {"currentQuest", {{"int", options.quest}}}, {"Tutorial", {{"int", 1}}}, {"Attack", {{"int", options.attackCharges}}}};
    }
    // Both branches have set the coins, so the optional holds a value. These fields are filled
    // here because the scenario is moved into the runner below.
    result.startCoins = result.endCoins = *scenario.coins;
    // What a run that cannot play leaves: the save it was given.
    result.endSave = {*scenario.coins, scenario.prefs};
    result.startCharges = result.endCharges = options.save ? options.save->charges() : options.attackCharges;
    if (!options.throughMenu) scenario.startScene = "GamePlay";
    scenario.fps = 50;
    scenario.seed = options.seed;
    // The way in through the menu takes a minute at the most.
    scenario.until = options.timeLimit + (options.throughMenu ? 90 : 30);

    // Together with the process id this gives each call its own data directory. It is a plain int,
    // so calls must not overlap on several threads.
    static int runNumber = 0;
    const fs::path data = fs::temp_directory_path() / ("talon-autoplay-" + std::to_string(::getpid()) + "-" + std::to_string(++runNumber));
    // A directory left under the same name would bring its old saved game into this run.
    fs::remove_all(data);
    RunOptions run;
    run.contentDir = options.contentDir;
    run.dataDir = data;
    try {
        // Declared before the bot, whose step handler holds references to the runner and to the
        // purchase watch and so must not outlive them.
        ScenarioRunner runner(std::move(scenario), run);
        PurchaseWatch purchases;
        AutoplayBot bot(
            [&](nlohmann::json step) {
                // The save is read before perform, which gets the step by move and may change the
                // stores.
                if (step.contains("click")) purchases.tapped(runner.runtime(), step["click"].get<std::string>());
                runner.perform(std::move(step));
            },
            options.timeLimit, 30, options.shopping);
        // Starts from the wallet, so the coins the run begins with do not count as earned.
        int lastCoins = result.startCoins;
        HealthWatch health;
        EarningWatch earning;
        double lastTime = 0;
        Sight sight;
        runner.setDriver([&](ScenarioRunner& r) {
            const SceneView view = sight.look(r.runtime().engine(), r.time());
            // Keeps the first briefing seen; a later one could belong to the next quest.
            if (result.briefing.empty() && !view.briefing.empty()) result.briefing = view.briefing;
            bot.frame(r.time(), view);
        });
        runner.setFrameCheck([&](ScenarioRunner& r) {
            const int coins = r.runtime().storage().currency().getFunds("coins");
            // Spending is not taken off: 100, 150, 120, 130 coins make 60 earned. A gain and a
            // payment within one frame are seen as their difference.
            if (coins > lastCoins) result.coinsEarned += coins - lastCoins;
            // Hunting in a quest that asks for deliveries is hunting for them.
            earning.carrying = questTarget(r.runtime(), "@QuestManager#QuestManager.DropsInLevel") > 0;
            // Needs the coins and time of the previous frame, so it has to stay above the two
            // lines that update them.
            earning.frame(r.runtime(), coins - lastCoins, r.time() - lastTime, bot.goal(), result.earnings);
            lastTime = r.time();
            lastCoins = coins;
            purchases.frame(r.runtime(), result.purchases);
            // The last frame has the next quest's level, with its own bird, once the bot went on.
            const bool playing = bot.outcome() == AutoplayBot::Outcome::Playing;
            if (playing) health.frame(r.runtime());
            return playing;
        });
        const int status = runner.run();
        if (bot.outcome() == AutoplayBot::Outcome::Playing)
            result.outcome = "time out", result.explanation = "the run ended before the quest did";
        else
            result.outcome = AutoplayBot::outcomeName(bot.outcome()), result.explanation = bot.explanation();
        // A bad exit status overrules a completed quest only; a failure or a time out keeps its
        // own explanation.
        if (status != 0 && result.completed())
            result.outcome = "error",
            result.explanation = "the run ended with status " + std::to_string(status) + " (talon run's exit statuses)";
        const auto& tally = bot.tally();
        result.seconds = tally.questSeconds;
        result.healthLost = health.lost;
        result.maxHealth = health.maximum;
        result.deaths = health.deaths;
        result.revives = tally.revives;
        // Read while the runner and its stores are alive; the data directory is deleted further
        // down.
        result.endSave = SavedGame::read(runner.runtime().storage());
        result.endCoins = result.endSave.coins;
        result.endCharges = result.endSave.charges();
        // Starting with 5 charges, buying 5 and ending with 3 means 7 were used. Charges gained in
        // other ways could push the sum below 0, hence the floor.
        result.specialAttacks = std::max(0, result.startCharges + purchases.chargesBought - result.endCharges);
        // Asks the running game for its counters, so it belongs inside the runner's scope.
        if (!result.completed()) result.unmet = unmetTargets(runner.runtime());
        if (options.scenarioFile) {
            std::ofstream out(*options.scenarioFile, std::ios::trunc);
            out << runner.recordedScenario().dump(1) << '\n';
            // Thrown into the handler below: the result becomes an "error", but the figures
            // gathered above stay in it.
            if (!out) throw std::runtime_error(options.scenarioFile->string() + ": cannot be written");
            result.scenario = options.scenarioFile->string();
        }
    } catch (const std::exception& e) {
        result.outcome = "error";
        result.explanation = e.what();
    }
    // The runner is gone by now. With an error code remove_all reports a failed deletion there
    // instead of throwing, and the result is still returned.
    std::error_code ignored;
    fs::remove_all(data, ignored);
    return result;
}

nlohmann::json QuestRun::toJson() const {
    // Starts as an object because a default JSON value is null, and a run without earnings should
    // give {}.
    nlohmann::json earned = nlohmann::json::object();
    for (const auto& [way, e] : earnings) earned[way] = {{"coins", e.coins}, {"seconds", e.seconds}};
    nlohmann::json bought = nlohmann::json::array();
    for (const Purchase& p : purchases)
        bought.push_back({{"item", p.item}, {"price", p.price}, {"coins", p.coins}, {"charges", p.charges}});
    // The keys must match those fromJson reads. The end save is not among them, so it does not
    // survive a round trip; the end coins and charges do.
    return {{"quest", quest},
            {"seed", seed},
            {"outcome", outcome},
            {"explanation", explanation},
            {"briefing", briefing},
            {"seconds", seconds},
            {"coinsEarned", coinsEarned},
            {"wallet", {{"startCoins", startCoins}, {"startCharges", startCharges}, {"endCoins", endCoins}, {"endCharges", endCharges}}},
            {"healthLost", healthLost},
            {"maxHealth", maxHealth},
            {"earnings", earned},
            {"deaths", deaths},
            {"revives", revives},
            {"specialAttacks", specialAttacks},
            {"scenario", scenario},
            {"unmet", unmet},
            {"purchases", bought}};
}

QuestRun QuestRun::fromJson(const nlohmann::json& j) {
    QuestRun r;
    // at() throws on a missing key and get() on a wrong type, so a damaged result is refused
    // rather than half filled.
    try {
        r.quest = j.at("quest").get<int>();
        r.seed = j.at("seed").get<std::uint32_t>();
        r.outcome = j.at("outcome").get<std::string>();
        r.explanation = j.at("explanation").get<std::string>();
        r.briefing = j.at("briefing").get<std::string>();
        r.seconds = j.at("seconds").get<double>();
        r.coinsEarned = j.at("coinsEarned").get<int>();
        const auto& wallet = j.at("wallet");
        r.startCoins = wallet.at("startCoins").get<int>();
        r.startCharges = wallet.at("startCharges").get<int>();
        r.endCoins = wallet.at("endCoins").get<int>();
        r.endCharges = wallet.at("endCharges").get<int>();
        r.healthLost = j.at("healthLost").get<double>();
        r.maxHealth = j.at("maxHealth").get<double>();
        r.deaths = j.at("deaths").get<int>();
        for (const auto& [way, e] : j.at("earnings").items()) r.earnings[way] = {e.at("coins").get<int>(), e.at("seconds").get<double>()};
        r.revives = j.at("revives").get<int>();
        r.specialAttacks = j.at("specialAttacks").get<int>();
        r.scenario = j.at("scenario").get<std::string>();
        r.unmet = j.at("unmet").get<std::string>();
        // Results written before purchases were recorded have none.
        for (const auto& p : j.value("purchases", nlohmann::json::array()))
            r.purchases.push_back(
                {p.at("item").get<std::string>(), p.at("price").get<int>(), p.at("coins").get<int>(), p.at("charges").get<int>()});
    } catch (const nlohmann::json::exception& e) {
        // Turned into a runtime_error so that callers need not know the JSON library's exception
        // types.
        throw std::runtime_error(std::string("expected a run result: ") + e.what());
    }
    return r;
}

}  // namespace talon
