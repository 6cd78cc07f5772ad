#include "bot/Campaign.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace talon {
namespace {

std::string attemptFile(int quest, std::uint32_t seed, int attempt) {
    char name[80];
    std::snprintf(name, sizeof name, "quest-%02d-seed-%u-attempt-%d.json", quest, seed, attempt);
    return name;
}

}  // namespace

Campaign Campaign::play(const Options& options, const LevelFacts& facts) {
    Campaign campaign;
    campaign.seed = options.seed;
    int coins = options.startCoins;
    int charges = options.startCharges;
    const int last = options.stopBefore >= 0 ? std::min(options.stopBefore, facts.quests) : facts.quests;
    // Short of the charges a quest's deliveries take (one at the least), a player buys the
    // cheapest pack while the coins allow before setting off.
    auto restock = [&](int quest) {
        const std::size_t q = static_cast<std::size_t>(quest);
        const int needed = std::max(1, q < facts.deliveries.size() ? facts.deliveries[q] : 0);
        while (charges < needed && !facts.attackPacks.empty() && coins >= facts.attackPacks.front().price) {
            const LevelFacts::AttackPack& pack = facts.attackPacks.front();
            coins -= pack.price;
            charges += pack.amount;
            campaign.purchases.push_back({quest, std::to_string(pack.amount) + " special attacks", pack.price});
        }
    };
    for (int quest = 0;; ++quest) {
        if (quest < facts.quests) restock(quest);
        campaign.wallets.push_back({coins, charges});
        if (quest >= last) break;
        bool done = false;
        for (int attempt = 1; attempt <= options.attempts && !done; ++attempt) {
            if (attempt > 1) restock(quest);
            QuestRun::Options run;
            run.contentDir = options.contentDir;
            run.quest = quest;
            // Each attempt meets the world anew, as a retrying player does.
            run.seed = options.seed + static_cast<std::uint32_t>(attempt - 1) * 1000U;
            run.timeLimit = options.timeLimit;
            run.coins = coins;
            run.attackCharges = charges;
            if (options.scenarioDir) run.scenarioFile = *options.scenarioDir / attemptFile(quest, options.seed, attempt);
            QuestRun result = QuestRun::play(run);
            if (result.completed() && options.scenarioDir) {
                std::error_code ignored;
                std::filesystem::remove(*run.scenarioFile, ignored);
                result.scenario.clear();
            }
            coins = result.endCoins;
            charges = result.endCharges;
            done = result.completed();
            campaign.runs.push_back(std::move(result));
        }
        if (!done) return campaign;
    }
    campaign.completed = last == facts.quests;
    return campaign;
}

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
    for (const Purchase& p : purchases) bought.push_back({{"beforeQuest", p.beforeQuest}, {"item", p.item}, {"price", p.price}});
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
        for (const auto& p : j.at("purchases"))
            c.purchases.push_back({p.at("beforeQuest").get<int>(), p.at("item").get<std::string>(), p.at("price").get<int>()});
        for (const auto& w : j.at("wallets")) c.wallets.push_back({w.at("coins").get<int>(), w.at("charges").get<int>()});
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("expected a campaign: ") + e.what());
    }
    return c;
}

}  // namespace talon
