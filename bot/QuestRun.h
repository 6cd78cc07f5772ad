#pragma once

#include "bot/SavedGame.h"
#include "bot/Shopping.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace talon {

/// What a player carries from quest to quest: coins and special-attack charges.
struct Wallet {
    int coins = 0;
    int charges = 0;
};

/// One quest played by the bot on one seed, and what came of it.
struct QuestRun {
    struct Options {
        std::filesystem::path contentDir = "content";
        int quest = 0;
        std::uint32_t seed = 1;
        /// Unscaled seconds the quest may take before it counts as timed out.
        double timeLimit = 240;
        /// The saved game the run starts from: coins and special-attack charges, as a player
        /// reaching this quest would have.
        int coins = 1000;
        int attackCharges = 5;
        /// The whole saved game to start from instead (a campaign's), when set.
        std::optional<SavedGame> save;
        /// Starts the game as a player opens it, at start-up, and comes into the level through
        /// the menu and the character shop; else the level starts at once.
        bool throughMenu = false;
        /// What the bot buys on the way (`Shopping`).
        Shopping::Wants shopping;
        /// Where the reproducing scenario goes: always when set, else nowhere.
        std::optional<std::filesystem::path> scenarioFile;
    };

    int quest = 0;
    std::uint32_t seed = 1;
    /// "completed", "died", "time out", "no target in reach", "knocked over", or "error" (the
    /// run could not play).
    std::string outcome;
    std::string explanation;
    std::string briefing;
    /// Game seconds from the briefing's confirm to the success panel (completed runs).
    double seconds = 0;
    /// Coins paid in during the run (payouts only; revives and purchases are not subtracted).
    int coinsEarned = 0;
    /// The wallet the run started and ended with: coins and special-attack charges.
    int startCoins = 0, startCharges = 0, endCoins = 0, endCharges = 0;
    /// Health points lost, and the bird's real maximum in this quest (it grows with the quest
    /// number, while the bar always shows health out of 100).
    double healthLost = 0;
    double maxHealth = 100;
    /// Coins by the way they were earned ("quest rewards", "kills", "meals", "deliveries",
    /// "drinks", "other") and the game seconds spent on it (the whole quest for its reward).
    struct Earning {
        int coins = 0;
        double seconds = 0;
    };
    std::map<std::string, Earning> earnings;
    /// Times the health ran out (each raises the revive offer).
    int deaths = 0;
    int revives = 0;
    int specialAttacks = 0;
    /// The scenario that replays the run, when one was written.
    std::string scenario;
    /// What the quest tray still asked for when the run ended (failed runs).
    std::string unmet;
    /// A purchase the game made on the bot's tap, read from the game's stores: what it was, what
    /// it cost, and the coins and charges right after it.
    struct Purchase {
        std::string item;
        int price = 0;
        int coins = 0;
        int charges = 0;
    };
    std::vector<Purchase> purchases;
    /// The saved game as the run left it (not written to the result).
    SavedGame endSave;

    bool completed() const { return outcome == "completed"; }
    /// Health lost as a share of the bird's real maximum (1 = a whole life).
    double healthLostShare() const { return maxHealth > 0 ? healthLost / maxHealth : 0; }

    /// Plays the quest. Never throws for the game's own faults: a run that cannot start is an
    /// "error" outcome with the reason.
    static QuestRun play(const Options& options);

    nlohmann::json toJson() const;
    /// Throws std::runtime_error naming the missing or mistyped key.
    static QuestRun fromJson(const nlohmann::json& json);
};

}  // namespace talon
