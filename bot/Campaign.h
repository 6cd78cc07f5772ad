#pragma once

#include "bot/LevelFacts.h"
#include "bot/QuestRun.h"

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace talon {

/// The level played by the bot from a fresh install, quest after quest in one save: each quest
/// starts from the wallet (coins, special-attack charges) the one before left. Between quests it
/// buys attack packs when the charges fall short of the deliveries it asks for, as a player would; in
/// the quest it takes the revive offer as the bot does. A failed quest is played again, as a
/// player retries it, up to `attempts` times; after that the campaign stops there.
struct Campaign {
    struct Options {
        std::filesystem::path contentDir = "content";
        std::uint32_t seed = 1;
        double timeLimit = 240;
        int attempts = 3;
        /// The campaign stops before this quest (-1: plays every quest).
        int stopBefore = -1;
        /// A fresh install: no coins; the first visit to the character shop grants 2 charges.
        int startCoins = 0;
        int startCharges = 2;
        /// Where the scenario of each failed attempt goes (`quest-QQ-seed-S-attempt-A.json`).
        std::optional<std::filesystem::path> scenarioDir;
    };

    /// A purchase made between quests.
    struct Purchase {
        int beforeQuest = 0;
        std::string item;
        int price = 0;
    };

    std::uint32_t seed = 1;
    /// Every attempt, in the order played; a quest's last attempt is the one that counts.
    std::vector<QuestRun> runs;
    std::vector<Purchase> purchases;
    /// The wallet at the start of each quest reached, purchases made; after the quests played,
    /// one more: what the player would start the next with.
    std::vector<Wallet> wallets;
    /// Every quest completed.
    bool completed = false;

    static Campaign play(const Options& options, const LevelFacts& facts);

    /// The last attempt of `quest`, or nullptr when the campaign did not get there.
    const QuestRun* finalRun(int quest) const;

    nlohmann::json toJson() const;
    /// Throws std::runtime_error naming what is missing.
    static Campaign fromJson(const nlohmann::json& json);
};

}  // namespace talon
