/*
 * Plays the quests in order on one saved game and turns the record of it into JSON and back. Each
 * attempt is set up from the save, the level's facts and the number of skins bought so far, and
 * its result updates the save and that number for the next. The two JSON functions share their key
 * names, so they must change together.
 */
#include "bot/Campaign.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace talon {
namespace {

// The seed in the name is the campaign's, not the attempt's own: quest 3, seed 7, attempt 2 gives
// quest-03-seed-7-attempt-2.json, though that attempt runs with seed 1007.
std::string attemptFile(int quest, std::uint32_t seed, int attempt) {
    char name[80];
    std::snprintf(name, sizeof name, "quest-%02d-seed-%u-attempt-%d.json", quest, seed, attempt);
    return name;
}

}  // namespace

Campaign Campaign::play(const Options& options, const LevelFacts& facts) {
    Campaign campaign;
    campaign.seed = options.seed;
    const int last = options.stopBefore >= 0 ? std::min(options.stopBefore, facts.quests) : facts.quests;
    SavedGame save;  // a fresh install: nothing saved
    std::size_t skinsBought = 0;
    // The skins on sale, in the shop's order (the free one is owned from the start).
    std::vector<int> prices;
    for (int price : facts.skinPrices)
        if (price > 0) prices.push_back(price);
    // The loop ends from inside, after the wallet is recorded, so three quests all completed leave
    // four wallets.
    for (int quest = 0;; ++quest) {
        campaign.wallets.push_back({save.coins, save.charges()});
        if (quest >= last) break;
        bool done = false;
        for (int attempt = 1; attempt <= options.attempts && !done; ++attempt) {
            QuestRun::Options run;
            run.contentDir = options.contentDir;
            run.quest = quest;
            // Each attempt meets the world anew, as a retrying player does.
            run.seed = options.seed + static_cast<std::uint32_t>(attempt - 1) * 1000U;
            run.timeLimit = options.timeLimit;
            run.save = save;
            const std::size_t q = static_cast<std::size_t>(quest);
            run.shopping.charges = std::max(1, q < facts.deliveries.size() ? facts.deliveries[q] : 0);
            // The bounds test must come before the index. With prices 0, 100 and 250 and one skin
            // bought, the next one needs 250 coins.
            run.shopping.skins = skinsBought < prices.size() && save.coins >= prices[skinsBought];
            run.throughMenu = quest == 0 || run.shopping.skins;
            if (options.scenarioDir) run.scenarioFile = *options.scenarioDir / attemptFile(quest, options.seed, attempt);
            QuestRun result = QuestRun::play(run);
            // With a scenario folder, a completed attempt drops its scenario from disk and memory.
            // The error code keeps a failed removal from throwing and ending the campaign.
            if (result.completed() && options.scenarioDir) {
                std::error_code ignored;
                std::filesystem::remove(*run.scenarioFile, ignored);
                result.scenario.clear();
            }
            for (const QuestRun::Purchase& p : result.purchases) {
                campaign.purchases.push_back({quest, p.item, p.price, p.coins, p.charges});
                if (p.item.starts_with("skin")) ++skinsBought;
            }
            // Taken from failed attempts too: a retry starts with the coins already spent, so the
            // purchases above count whatever the outcome.
            save = result.endSave;
            done = result.completed();
            campaign.runs.push_back(std::move(result));
        }
        if (!done) return campaign;
    }
    // A campaign cut short by stopBefore does not count as completed, even when every quest it
    // played was.
    campaign.completed = last == facts.quests;
    return campaign;
}

// Scans to the end so that a later attempt replaces an earlier one; the pointer is into runs and
// lasts only until that vector changes.
const QuestRun* Campaign::finalRun(int quest) const {
    const QuestRun* found = nullptr;
    for (const QuestRun& r : runs)
        if (r.quest == quest) found = &r;
    return found;
}

nlohmann::json Campaign::toJson() const {
    nlohmann::json attempts = nlohmann::json::array();
    for (const QuestRun& r : runs) attempts.push_back(r.toJson());
    nlohmann::json bought = nlohmann::json::array();
    for (const Purchase& p : purchases)
        bought.push_back({{"quest", p.quest}, {"item", p.item}, {"price", p.price}, {"coins", p.coins}, {"charges", p.charges}});
    nlohmann::json wallet = nlohmann::json::array();
    for (const Wallet& w : wallets) wallet.push_back({{"coins", w.coins}, {"charges", w.charges}});
    return {{"seed", seed}, {"completed", completed}, {"runs", attempts}, {"purchases", bought}, {"wallets", wallet}};
}

Campaign Campaign::fromJson(const nlohmann::json& j) {
    Campaign c;
    try {
        c.seed = j.at("seed").get<std::uint32_t>();
        c.completed = j.at("completed").get<bool>();
        for (const auto& r : j.at("runs")) c.runs.push_back(QuestRun::fromJson(r));
        // Campaigns written before the bot shopped through the game bought between quests
        // ("beforeQuest") and kept no wallet after each purchase.
        for (const auto& p : j.at("purchases"))
            c.purchases.push_back({p.contains("beforeQuest") ? p.at("beforeQuest").get<int>() : p.at("quest").get<int>(),
                                   p.at("item").get<std::string>(), p.at("price").get<int>(), p.value("coins", 0), p.value("charges", 0)});
        for (const auto& w : j.at("wallets")) c.wallets.push_back({w.at("coins").get<int>(), w.at("charges").get<int>()});
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("expected a campaign: ") + e.what());
    }
    return c;
}

}  // namespace talon
