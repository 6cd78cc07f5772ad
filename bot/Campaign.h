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

/// The level played by the bot from a fresh install, quest after quest in one saved game: each
/// quest starts from the whole save (coins, charges, skins, progress) the one before left, as the
/// game wrote it. The first quest comes in through the menu, as a new player does; so does every
/// quest before which the coins cover the next skin, which the bot buys in the character shop.
/// In the quest it buys attack packs in the in-level shop when the counter shows fewer charges
/// than the quest's deliveries take (one at the least), and takes the revive offer, as `Shopping`
/// and the bot say. A failed quest is played again, as a player retries it, up to `attempts`
/// times; after that the campaign stops there.
struct Campaign {
    struct Options {
        std::filesystem::path contentDir = "content";
        std::uint32_t seed = 1;
        double timeLimit = 240;
        int attempts = 3;
        /// The campaign stops before this quest (-1: plays every quest).
        int stopBefore = -1;
        /// Where the scenario of each failed attempt goes (`quest-QQ-seed-S-attempt-A.json`).
        std::optional<std::filesystem::path> scenarioDir;
    };

    /// A purchase the game made, in the quest (or on the way into it) where the bot made it.
    struct Purchase {
        int quest = 0;
        std::string item;
        int price = 0;
        /// Coins and charges right after it.
        int coins = 0;
        int charges = 0;
    };

    std::uint32_t seed = 1;
    /// Every attempt, in the order played; a quest's last attempt is the one that counts.
    std::vector<QuestRun> runs;
    std::vector<Purchase> purchases;
    /// The wallet the saved game holds at the start of each quest reached (before what is bought
    /// in it); after the quests played, one more: what the player would start the next with.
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
