/*
 * Collects the quest count, nests, deliveries and shop prices from the scene files, so that the
 * bot plans with the numbers the game itself loads from its content. Each scene is parsed whole,
 * then walked for components of one type, whose fields fill the facts. The level scene is
 * required; the menu scene is optional.
 */
#include "bot/LevelFacts.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace talon {
namespace {

// Parsing runs with exceptions off, so broken text yields a discarded value. That is no object
// either, and both cases end in the same error, which names the file.
nlohmann::json readScene(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) throw std::runtime_error(file.string() + ": expected a scene (a JSON object)");
    return doc;
}

/// Calls `visit` with every component of type `type` in the scene, children included.
void forEachComponent(const nlohmann::json& scene, const std::string& type, const std::function<void(const nlohmann::json&)>& visit) {
    // A named std::function, because the lambda has to call itself for the children. An object's
    // own components are visited before those of its children.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& objects) {
        if (!objects.is_array()) return;
        for (const auto& o : objects) {
            if (!o.is_object()) continue;
            for (const auto& c : o.value("components", nlohmann::json::array()))
                if (c.is_object() && c.value("type", "") == type) visit(c);
            walk(o.value("children", nlohmann::json::array()));
        }
    };
    walk(scene.value("objects", nlohmann::json::array()));
}

}  // namespace

LevelFacts LevelFacts::read(const std::filesystem::path& contentDir) {
    LevelFacts facts;
    const std::filesystem::path level = contentDir / "scenes" / "GamePlay.json";
    const nlohmann::json gamePlay = readScene(level);
    // Stays -1 unless a Quest list is found, which tells a missing list from an empty one: 0
    // quests is accepted below.
    facts.quests = -1;
    forEachComponent(gamePlay, "QuestManager", [&](const nlohmann::json& c) {
        if (c.contains("Quest") && c["Quest"].is_array()) facts.quests = static_cast<int>(c["Quest"].size());
        if (c.contains("Nests") && c["Nests"].is_array()) facts.nests = static_cast<int>(c["Nests"].size());
        // An entry that is not an integer becomes 0 instead of being skipped, since a delivery's
        // position is its quest's number: 2, null, 3 keeps the 3 at quest 2.
        for (const auto& d : c.value("DropsInLevel", nlohmann::json::array()))
            facts.deliveries.push_back(d.is_number_integer() ? d.get<int>() : 0);
    });
    if (facts.quests < 0) throw std::runtime_error(level.string() + ": expected a QuestManager with a Quest list");
    forEachComponent(gamePlay, "PurchaseShop", [&](const nlohmann::json& c) {
        for (const auto& p : c.value("products", nlohmann::json::array()))
            if (p.is_object() && p.value("identifier", "").find("Attack") != std::string::npos && p.value("price", 0) > 0)
                facts.attackPacks.push_back({p.value("price", 0), p.value("amount", 1)});
    });
    std::sort(facts.attackPacks.begin(), facts.attackPacks.end(),
              [](const AttackPack& a, const AttackPack& b) { return a.price < b.price; });
    // Without a menu scene the skin prices stay empty, and a campaign then buys no skins.
    const std::filesystem::path menu = contentDir / "scenes" / "MainMenu.json";
    if (std::filesystem::exists(menu))
        forEachComponent(readScene(menu), "inappurchase", [&](const nlohmann::json& c) {
            const auto data = c.value("playerData", nlohmann::json::array());
            // The first component that yields prices wins, and only its first playerData entry is
            // read. Prices of 0 are kept here; the campaign filters them out.
            if (!facts.skinPrices.empty() || data.empty() || !data[0].is_object()) return;
            for (const auto& price : data[0].value("prices", nlohmann::json::array()))
                if (price.is_number_integer()) facts.skinPrices.push_back(price.get<int>());
        });
    return facts;
}

}  // namespace talon
