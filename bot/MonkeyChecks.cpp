/*
 * Tests a running game against a fixed set of rules and answers with a sentence about the first
 * broken one, or with an empty string. Tests of the whole game come first, then the saved values,
 * the coin label and the bird, so an early break hides later ones. A query that finds nothing
 * falls back to a value that passes, which lets the same checks run in the menu and in the level.
 * The kinds first seen for preference keys and the time the current scene came up last between
 * calls, so use a new object for a new run and pass times that do not go back.
 */
#include "bot/MonkeyChecks.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/CurrencyStore.h"
#include "platform/storage/StorageSystem.h"
#include "platform/ui/Text.h"
#include "scenario/RunQuery.h"
#include "scenario/ScenarioRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

namespace talon {
namespace {

/// The kind each preference key of the game holds; keys ending in "_" name a family
/// ("IconImageName_3").
const std::map<std::string, PrefKind, std::less<>>& prefKinds() {
    // Built on the first call and not changed afterwards, so the pointers that expectedKind hands
    // out into it stay valid.
    static const std::map<std::string, PrefKind, std::less<>> kinds = {
        {"PlayerPositionX", PrefKind::Float},
        {"PlayerPositionY", PrefKind::Float},
        {"PlayerPositionZ", PrefKind::Float},
        {"Attack", PrefKind::Int},
        {"IconImageclick_", PrefKind::Int},
        {"Nest", PrefKind::Int},
        {"Player", PrefKind::Int},
        {"Policy", PrefKind::Int},
        {"Start", PrefKind::Int},
        {"Tutorial", PrefKind::Int},
        {"activeP2", PrefKind::Int},
        {"activeP3", PrefKind::Int},
        {"currentQuest", PrefKind::Int},
        {"demo", PrefKind::Int},
        {"setTexture", PrefKind::Int},
        {"IconImageName_", PrefKind::String},
        {"IconImgLink", PrefKind::String},
        {"IconStoreLink", PrefKind::String},
        {"ImageName_", PrefKind::String},
        {"PlayerName", PrefKind::String},
        {"imgLink", PrefKind::String},
        {"storeLink", PrefKind::String},
    };
    return kinds;
}

// The kind a key must have, or null for a key the table does not know; checkStore then holds such
// a key to the kind it was first seen with.
const PrefKind* expectedKind(const std::string& key) {
    const auto& kinds = prefKinds();
    if (auto it = kinds.find(key); it != kinds.end()) return &it->second;
    // The family must open the key: "IconImageName_3" matches "IconImageName_" but not
    // "ImageName_". No family name here begins with another, so the order of the map does not
    // matter.
    for (const auto& [name, kind] : kinds)
        if (name.ends_with('_') && key.starts_with(name)) return &kind;
    return nullptr;
}

/// How far the bird may roll before it counts as lying on its side.
constexpr float kMostRollDegrees = 45;
/// How long a loading scene may stay up.
constexpr double kLongestLoad = 30;
/// How far below the ground's surface, or past its edge, the bird may be (metres).
constexpr float kGroundSlack = 0.5f, kEdgeSlack = 30;

// Callers pick a fallback that either passes the test that follows or, like -1 for a balance,
// tells them the value is absent.
double number(Runtime& runtime, const std::string& query, double fallback) {
    const nlohmann::json v = runQuery(runtime, query);
    return v.is_number() ? v.get<double>() : fallback;
}

// The count is one past the last valid index: value 5 with a count of 5 reads "outside 0..4".
std::string outside(const std::string& key, int value, int count) {
    return "the saved \"" + key + "\" is " + std::to_string(value) + ", outside 0.." + std::to_string(count - 1);
}

}  // namespace

std::string MonkeyChecks::check(Runtime& runtime, double t, double wallMs, const std::string& firstError) {
    if (!firstError.empty()) return "an error line: " + firstError;
    const int coins = runtime.storage().currency().getFunds("coins");
    if (coins < 0) return "coins below 0: " + std::to_string(coins);
    // Comparing floats exactly works here because 0, 0.5 and 1 have exact binary forms; a new
    // scale such as 0.1f needs the same literal type on both sides.
    const float scale = runtime.engine().clock().timeScale;
    if (scale != 0.0f && scale != 0.5f && scale != 1.0f) return "time scale " + std::to_string(scale) + " (expected 0, 0.5 or 1)";
    if (wallMs > frameLimitMs_)
        return "a frame took " + std::to_string(static_cast<int>(wallMs)) + " ms of wall time (limit " +
            std::to_string(static_cast<int>(frameLimitMs_)) + " ms)";
    const nlohmann::json scene = runQuery(runtime, "scene");
    const std::string name = scene.is_string() ? scene.get<std::string>() : "";
    // The clock restarts when the name changes, so two loading scenes with different names in a
    // row get 30 s apiece. A scene query that gives no string counts as a scene with an empty
    // name.
    if (name != scene_) scene_ = name, sceneSince_ = t;
    if (name.find("Loading") != std::string::npos && t - sceneSince_ > kLongestLoad)
        return "the scene " + name + " has been up for " + std::to_string(static_cast<int>(t - sceneSince_)) + " s";
    if (std::string broken = checkStore(runtime); !broken.empty()) return broken;
    if (std::string broken = checkLevel(runtime); !broken.empty()) return broken;
    return checkBird(runtime);
}

std::string MonkeyChecks::checkStore(Runtime& runtime) {
    auto& prefs = runtime.storage().prefs();
    for (const auto& e : prefs.entries()) {
        const PrefKind* want = expectedKind(e.key);
        // emplace leaves an existing entry alone, so the map keeps the first kind seen. A key
        // outside the table that held an int and later holds a float is caught by this, not by the
        // table.
        auto [seen, fresh] = seenKinds_.emplace(e.key, e.kind);
        if ((want && *want != e.kind) || (!fresh && seen->second != e.kind))
            return "preference \"" + e.key + "\" holds a " + std::string(kindName(e.kind)) + " where its key has a " +
                std::string(kindName(want ? *want : seen->second));
    }
    // The kinds are right by now, so each of these reads the int it holds (0 when absent).
    auto savedInt = [&](const char* key) { return prefs.getInt(key); };
    if (const int charges = savedInt("Attack"); charges < 0) return "special-attack charges below 0: " + std::to_string(charges);
    // The level's quest list is required when the facts are read, so this range needs no guard for
    // an empty list, unlike the nests and skins below.
    if (const int quest = savedInt("currentQuest"); quest < 0 || quest >= facts_.quests)
        return outside("currentQuest", quest, facts_.quests);
    // A count of 0 means the facts list no nests, and there is no range to hold the value to.
    if (const int nest = savedInt("Nest"); facts_.nests > 0 && (nest < 0 || nest >= facts_.nests))
        return outside("Nest", nest, facts_.nests);
    const int skins = static_cast<int>(facts_.skinPrices.size());
    if (const int skin = savedInt("Player"); skins > 0 && (skin < 0 || skin >= skins)) return outside("Player", skin, skins);
    return {};
}

std::string MonkeyChecks::checkLevel(Runtime& runtime) {
    // The label shows the quest manager's copy of the balance; direct credits (drinks,
    // deliveries) leave both behind until the next refresh, so the copy is what it must match.
    SceneObject* label = runtime.engine().findPath("Canvas/GameBtns/Coins");
    // A hidden label may hold old text, so it is compared only while it is on screen.
    if (!label || !label->activeInHierarchy()) return {};
    const auto* text = label->getComponent<Text>();
    const double copy = number(runtime, "@QuestManager#QuestManager.TotalScore", -1);
    if (!text || copy < 0) return {};
    const std::string& shown = text->text;
    // Skips any words before the number. The parse below stops at the first character that is not
    // a digit, so "Coins 1250" gives 1250 while a thousands separator would cut the number short.
    const auto digit = std::find_if(shown.begin(), shown.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
    int value = 0;
    // The end test has to come first, as it keeps the iterator from being dereferenced at the end.
    // Text without a readable int, such as a lone "-", passes.
    if (digit == shown.end() || std::from_chars(&*digit, shown.data() + shown.size(), value).ec != std::errc()) return {};
    if (value != static_cast<int>(copy))
        return "the coin label shows " + std::to_string(value) + " while the balance's copy is " + std::to_string(static_cast<int>(copy));
    return {};
}

std::string MonkeyChecks::checkBird(Runtime& runtime) {
    SceneObject* bird = runtime.engine().findPath("Bird");
    if (!bird) return {};
    const Vec3 p = bird->position();
    // This goes before the other position tests because comparisons with NaN are false, and a NaN
    // position would pass them all.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return "the bird's position is not finite";
    // Only contacts roll the bird; its own turns and dives keep its wings level.
    const float roll = glm::degrees(std::asin(std::min(1.0f, std::abs(glm::dot(bird->right(), axis::up)))));
    // The upward part of the bird's right vector is the sine of the roll, to either side: 0.5 is
    // 30 degrees and passes, 0.8 is about 53 and fails. The cap at 1 keeps a rounding error from
    // turning asin into NaN.
    if (roll > kMostRollDegrees)
        return "the bird lies on its side (its wings " + std::to_string(static_cast<int>(roll)) + " degrees from level)";
    if (SceneObject* ground = runtime.engine().findPath("Terrain/Ground")) {
        if (const auto* box = ground->getComponent<BoxCollider>()) {
            // Half the box's size in world units. With a height of 1, a scale of 2 and the centre
            // at -1, the surface lies at 0 and the bird fails below -0.5.
            const Vec3 half = box->size() * ground->lossyScale() * 0.5f;
            const Vec3 centre = ground->position();
            if (p.y < centre.y + half.y - kGroundSlack)
                return "the bird is under the ground (" + std::to_string(p.y) + " m, the ground's surface at " +
                    std::to_string(centre.y + half.y) + " m)";
            if (std::abs(p.x - centre.x) > half.x + kEdgeSlack || std::abs(p.z - centre.z) > half.z + kEdgeSlack)
                return "the bird is off the map (at " + std::to_string(p.x) + ", " + std::to_string(p.z) + ")";
        }
    }
    const double health = number(runtime, "@PlayerHealth#PlayerHealth.currentHealth", 0);
    // The limit does not go below 100, even when the game's starting health is lower or cannot be
    // read.
    const double most = std::max(100.0, number(runtime, "@PlayerHealth#PlayerHealth.startingHealth", 100));
    if (health > most) return "the bird's health " + std::to_string(health) + " is over its maximum " + std::to_string(most);
    return {};
}

}  // namespace talon
