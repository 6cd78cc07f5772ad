#pragma once

#include <filesystem>
#include <vector>

namespace talon {

/// What the bot's harness reads from the content's scene files, as a designer wrote them: the
/// number of quests and what the shops ask.
struct LevelFacts {
    /// An in-level shop pack of special-attack charges.
    struct AttackPack {
        int price = 0;
        int amount = 0;
    };

    /// The length of the level's quest list.
    int quests = 0;
    /// The nests a player may pick (the level's `Nests` list).
    int nests = 0;
    /// Per quest, the deliveries it asks for (each carried prey takes a special attack).
    std::vector<int> deliveries;
    /// Attack packs of the in-level shop, cheapest first.
    std::vector<AttackPack> attackPacks;
    /// The character shop's skin prices, in its order (the first is usually free).
    std::vector<int> skinPrices;

    /// Reads content/scenes/GamePlay.json and MainMenu.json; throws std::runtime_error naming the
    /// file and what it lacks (the level's quest list is required, the shops are not).
    static LevelFacts read(const std::filesystem::path& contentDir);
};

}  // namespace talon
