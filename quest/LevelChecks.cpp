/*
 * Registers six content checks that compare a scene's setup with what its quests, shops, spawners
 * and load screens need, and report each mismatch against the component and field concerned. Each
 * check collects its own components from the context's scene, so a scene without them gives no
 * findings, and the checks share no state. The skin check also reads the other scenes of the build
 * list, because the number of skins is set there. The quest target check leaves the counting to
 * QuestReach and only compares its offers with the targets.
 */
#include "quest/LevelChecks.h"

#include "frontend/Loader.h"
#include "frontend/loading.h"
#include "platform/core/Content.h"
#include "platform/core/ContentCheck.h"
#include "platform/core/Scene.h"
#include "platform/packages/MeshEffect.h"
#include "platform/packages/ShopItemList.h"
#include "quest/GamePlay.h"
#include "quest/InLevelShop.h"
#include "quest/QuestManager.h"
#include "quest/QuestReach.h"
#include "quest/spawnEnemy.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace talon {
namespace {

// Uses the singular for exactly 1, so zero reads as "0 entries".
std::string count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

std::string entries(std::size_t n) { return count(static_cast<int>(n), "entry", "entries"); }

// Gives one finding per empty reference, with its zero-based index. An empty list passes silently
// here, so callers that need at least one entry test for that separately.
template <class T>
void reportEmptyEntries(ContentCheckContext& ctx, const Component& c, const std::string& field, const std::vector<Ref<T>>& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i]) ctx.report(c, field, "entry " + std::to_string(i) + " refers to nothing");
}

void checkQuestTable(ContentCheckContext& ctx) {
    for (QuestManager* qm : componentsOf<QuestManager>(ctx.scene())) {
        // When Quest is empty, no size can be smaller than it, so the length comparison below
        // stays silent and this is the finding that remains.
        if (qm->Quest.empty()) ctx.report(*qm, "Quest", "lists no quests; the level cannot start");
        reportEmptyEntries(ctx, *qm, "Quest", qm->Quest);
        const std::pair<const char*, std::size_t> lists[] = {
            {"QuestObjective", qm->QuestObjective.size()},
            {"EnemyInLevel", qm->EnemyInLevel.size()},
            {"CheckPointsInLevel", qm->CheckPointsInLevel.size()},
            {"KillsInLevel", qm->KillsInLevel.size()},
            {"EatsInLevel", qm->EatsInLevel.size()},
            {"DropsInLevel", qm->DropsInLevel.size()},
        };
        // These lists run parallel to Quest, one entry per quest number. Only a shorter list is
        // reported: with 20 quests, 18 entries give a finding, while 20 or 25 pass.
        for (const auto& [name, size] : lists)
            if (size < qm->Quest.size())
                ctx.report(
                    *qm, name,
                    "has " + entries(size) + ", expected at least " + std::to_string(qm->Quest.size()) + " (one per quest of Quest)");
        if (qm->EventOpenRevive.boundCount() == 0)
            ctx.report(*qm, "EventOpenRevive", "calls nothing; a revive offer would stop time with nothing on screen");
        if (qm->EventGoToShop.boundCount() == 0)
            ctx.report(*qm, "EventGoToShop", "calls nothing; a shop visit would hide the bird from creatures with nothing on screen");
    }
}

void checkNests(ContentCheckContext& ctx) {
    const auto managers = componentsOf<QuestManager>(ctx.scene());
    for (QuestManager* qm : managers) {
        reportEmptyEntries(ctx, *qm, "Nests", qm->Nests);
        // Quests count from 0, so quest 4 exists once there are five: a size of 5 without nests is
        // reported, a size of 4 is not.
        if (qm->Nests.empty() && qm->Quest.size() > 4) ctx.report(*qm, "Nests", "lists no nests; quests from 4 on show the chosen one");
    }
    // Guards the front() call below, which needs at least one manager.
    if (managers.empty()) return;
    const QuestManager& qm = *managers.front();
    for (InLevelShop* shop : componentsOf<InLevelShop>(ctx.scene())) {
        const ShopItemList* list = shop->nestList.get();
        // Too many items is as wrong as too few, because the position alone links an item to its
        // nest. A shop without a nest list is left out.
        if (!list || list->items.size() == qm.Nests.size()) continue;
        ctx.report(*list, "items",
                   "has " + count(static_cast<int>(list->items.size()), "nest item", "nest items") + ", but QuestManager.Nests lists " +
                       count(static_cast<int>(qm.Nests.size()), "nest", "nests") +
                       "; the shop stores the chosen item's position as the nest to show, so both go in the same order, one item per nest");
    }
}

// Walks an object and its children depth first, raising `skins` to the largest offer found. The
// caller passes the same counter for every object, so it must start at 0 and is never lowered.
void countShopSkins(const Json& object, std::size_t& skins) {
    if (!object.is_object()) return;
    if (auto components = object.find("components"); components != object.end() && components->is_array())
        for (const Json& c : *components) {
            if (!c.is_object() || c.value("type", "") != "inappurchase") continue;
            auto data = c.find("playerData");
            if (data == c.end() || !data->is_array() || data->empty() || !(*data)[0].is_object()) continue;
            const Json& first = (*data)[0];
            // A missing key or a value that is not an array counts as 0, which makes the minimum
            // below 0 and leaves `skins` as it was.
            const auto size = [&](const char* key) {
                auto it = first.find(key);
                return it != first.end() && it->is_array() ? it->size() : std::size_t{0};
            };
            // A skin needs both an entry and a price, so 6 entries with 4 prices offer 4. Taking
            // the maximum rather than a sum keeps several shops, or the same shop in several
            // scenes, from adding up.
            skins = std::max(skins, std::min(size("Player"), size("prices")));
        }
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (const Json& child : *children) countShopSkins(child, skins);
}

/// The skins the menu's shop can choose, read from the scenes of the build list: the shop
/// stores the chosen one's index as "setTexture", and offers the first character's skins that
/// have a price.
std::size_t shopSkins(Content& content) {
    std::size_t skins = 0;
    for (const std::string& name : content.buildList()) {
        // The try sits inside the loop so that a scene that fails to read loses only its own shops
        // and the remaining scenes still count.
        try {
            const Json scene = content.readJson(std::filesystem::path("scenes") / (name + ".json"));
            if (auto objects = scene.find("objects"); objects != scene.end() && objects->is_array())
                for (const Json& o : *objects) countShopSkins(o, skins);
        } catch (const ContentError&) {
            // A scene that does not read is a finding of its own.
        }
    }
    return skins;
}

void checkSkins(ContentCheckContext& ctx) {
    const auto birds = componentsOf<GamePlay>(ctx.scene());
    // Returns before shopSkins, which reads every scene in the build list, when there is no bird
    // to compare with.
    if (birds.empty()) return;
    const std::size_t skins = shopSkins(ctx.content());
    for (GamePlay* gp : birds) {
        const auto& effects = gp->PlayerMeshEffects;
        // Skin 0 is the plain bird: no effect is applied for it.
        for (std::size_t skin = 1; skin < skins; ++skin) {
            const std::string which = "skin " + std::to_string(skin) + " (\"setTexture\" " + std::to_string(skin) + ")";
            // Indexes rise, so once one lies past the end all later ones do too, and a single
            // finding covers them. With 4 skins and 2 effects, skin 1 is examined, skin 2 is
            // reported and skin 3 is not repeated.
            if (skin >= effects.size()) {
                ctx.report(*gp, "PlayerMeshEffects",
                           "has " + entries(effects.size()) + ", but the menu's shop offers " + std::to_string(skins) + " skins; " + which +
                               " has no mesh effect");
                break;
            }
            // The empty reference has to be ruled out first, since the next branch looks through
            // it for the MeshEffect.
            if (!effects[skin])
                ctx.report(*gp, "PlayerMeshEffects", "entry " + std::to_string(skin) + " for " + which + " refers to nothing");
            else if (!effects[skin]->getComponent<MeshEffect>())
                ctx.report(
                    *gp, "PlayerMeshEffects",
                    "entry " + std::to_string(skin) + " (\"" + effects[skin]->path() + "\") for " + which + " has no MeshEffect to apply");
        }
    }
}

void checkSpawners(ContentCheckContext& ctx) {
    for (spawnEnemy* spawner : componentsOf<spawnEnemy>(ctx.scene())) {
        // An empty list and an empty entry are separate findings: a draw needs something to choose
        // from, and whatever it lands on has to exist.
        if (spawner->enemy.empty()) ctx.report(*spawner, "enemy", "lists no creature templates; each spawn draws one of them");
        reportEmptyEntries(ctx, *spawner, "enemy", spawner->enemy);
        if (spawner->spawnPoints.empty()) ctx.report(*spawner, "spawnPoints", "lists no spawn points; each spawn draws one of them");
        reportEmptyEntries(ctx, *spawner, "spawnPoints", spawner->spawnPoints);
    }
}

void checkTips(ContentCheckContext& ctx) {
    for (Loader* loader : componentsOf<Loader>(ctx.scene()))
        if (loader->TipsTxt.empty()) ctx.report(*loader, "TipsTxt", "lists no tip labels; the load screen would show no tip");
    for (loading* screen : componentsOf<loading>(ctx.scene()))
        if (screen->Tips.empty()) ctx.report(*screen, "Tips", "lists no tips; showTips would draw from an empty list");
}

// Reads a target, giving 0 for a quest past the end of the list. This keeps a list that is too
// short, already reported by the quest table check, from being read out of range here. `quest`
// must not be negative.
int target(const std::vector<int>& list, int quest) {
    return quest < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(quest)] : 0;
}

void checkQuestTargets(ContentCheckContext& ctx) {
    for (QuestManager* qm : componentsOf<QuestManager>(ctx.scene())) {
        // Built once per manager and then asked about each quest in turn.
        const QuestReach reach(*qm, ctx.scene());
        for (int q = 0; q < static_cast<int>(qm->Quest.size()); ++q) {
            const QuestOffer offer = reach.offer(q);
            const std::string quest = "quest " + std::to_string(q) + " needs ";
            const int kills = target(qm->KillsInLevel, q);
            const int meals = target(qm->EatsInLevel, q);
            const int drops = target(qm->DropsInLevel, q);
            const int checkpoints = target(qm->CheckPointsInLevel, q);
            if (!offer.kills.covers(kills))
                ctx.report(*qm, "KillsInLevel",
                           quest + count(kills, "kill", "kills") + ", but it switches on " +
                               count(offer.kills.count, "creature the bird can kill", "creatures the bird can kill"));
            if (!offer.meals.covers(meals))
                ctx.report(*qm, "EatsInLevel",
                           quest + count(meals, "meal", "meals") + ", but it switches on " + count(offer.meals.count, "body", "bodies") +
                               " to eat (creatures the bird can kill and \"Dead\" bodies)");
            // Applies only when something has to be delivered. It stands apart from the chain
            // below, so a quest can be reported both for having no drop point and for having
            // nothing to carry.
            if (drops > 0 && offer.dropPoints == 0)
                ctx.report(*qm, "DropsInLevel", quest + count(drops, "delivery", "deliveries") + ", but it switches on no drop point");
            // The chain reports at most one cause, the most basic first: nothing can be picked up
            // in this quest, then too few things to carry, then too few for meals and deliveries
            // together. The last is tried only if the meals alone are covered, as that shortage
            // has its own finding above. For 3 meals and 2 deliveries it asks for 5 things, which
            // can fail although each target passes by itself.
            if (drops > 0 && !QuestReach::carriesPrey(q) && !QuestReach::carriesItems(q))
                ctx.report(
                    *qm, "DropsInLevel",
                    quest + count(drops, "delivery", "deliveries") +
                        ", but nothing can be picked up in it: prey is carried in quests 1, 2, 6, 9, 12 and 23, \"Pickable\" items in "
                        "quests 2, 7 and 16");
            else if (!offer.carried.covers(drops))
                ctx.report(*qm, "DropsInLevel",
                           quest + count(drops, "delivery", "deliveries") + ", but it switches on " +
                               count(offer.carried.count, "thing to carry", "things to carry") +
                               " (prey with an EnemyTarget, \"Pickable\" items in the item quests)");
            else if (offer.meals.covers(meals) && !offer.things.covers(meals + drops))
                ctx.report(*qm, "EatsInLevel",
                           quest + count(meals, "meal", "meals") + " and " + count(drops, "delivery", "deliveries") +
                               ", but it switches on " + count(offer.things.count, "body or item", "bodies and items") +
                               ", each eaten or delivered once");
            // An exact match passes: 3 needed with 3 offered is fine, 4 needed is reported.
            if (checkpoints > offer.checkpoints)
                ctx.report(*qm, "CheckPointsInLevel",
                           quest + count(checkpoints, "checkpoint", "checkpoints") + ", but it switches on " +
                               std::to_string(offer.checkpoints) +
                               " (allies count in quests 4, 14 and 20, the object named \"Nest\" in quest 18, sellers in every quest)");
        }
    }
}

}  // namespace

// Only hands the functions over under their names; none of them runs here, so this has to be
// called before the checks are run.
void LevelChecks::Register() {
    ContentChecks::add("quest table", checkQuestTable);
    ContentChecks::add("nests", checkNests);
    ContentChecks::add("skins", checkSkins);
    ContentChecks::add("spawners", checkSpawners);
    ContentChecks::add("tips", checkTips);
    ContentChecks::add("quest targets", checkQuestTargets);
}

}  // namespace talon
