#include "quest/QuestReach.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/packages/NpcAi.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "quest/ActiveEnemyAfterTime.h"
#include "quest/QuestManager.h"
#include "quest/Seller.h"
#include "quest/spawnEnemy.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace talon {
namespace {

// The quest rules as the quest manager, the interaction controller and the spawners apply them.
constexpr int kHomeFromQuest = 4;
constexpr int kMateFromQuest = 5;
constexpr std::initializer_list<int> kPackQuests{15, 24, 25, 27, 28, 29};
constexpr std::initializer_list<int> kAllyQuests{4, 14, 20};
constexpr int kNestQuest = 18;

bool oneOf(int quest, std::initializer_list<int> quests) { return std::find(quests.begin(), quests.end(), quest) != quests.end(); }

bool insectQuest(int quest) {
    return std::find(std::begin(spawnEnemy::kInsectQuests), std::end(spawnEnemy::kInsectQuests), quest) != std::end(spawnEnemy::kInsectQuests);
}

bool hasEnabledCollider(const SceneObject& o) {
    for (const Collider* c : o.getComponents<Collider>())
        if (c->enabled()) return true;
    return false;
}

/// The attack ray and the special attack's touch ray hit solid colliders of the creature itself.
bool hasEnabledSolid(const SceneObject& o) {
    for (const Collider* c : o.getComponents<Collider>())
        if (c->enabled() && !c->isTrigger()) return true;
    return false;
}

/// The first capsule collider on the object or under it, as a spawner finds it.
const CapsuleCollider* firstCapsule(const SceneObject& o) {
    if (const auto* c = o.getComponent<CapsuleCollider>()) return c;
    for (const auto& child : o.children())
        if (const auto* c = firstCapsule(*child)) return c;
    return nullptr;
}

/// A creature the bird can kill; spawned insects get their capsule switched on in the insect
/// quests, which makes them solid targets there.
bool killable(const SceneObject& creature, bool spawned, int quest) {
    if (!creature.getComponent<NpcAi>()) return false;
    if (hasEnabledSolid(creature)) return true;
    if (!spawned || !insectQuest(quest) || !creature.compareTag("insect")) return false;
    const CapsuleCollider* capsule = firstCapsule(creature);
    return capsule && &capsule->object() == &creature && !capsule->isTrigger();
}

void addSpawner(QuestOffer& offer, const spawnEnemy& spawner, int quest) {
    const bool anyKillable = std::any_of(spawner.enemy.begin(), spawner.enemy.end(),
                                         [&](const Ref<SceneObject>& t) { return t && killable(*t, true, quest); });
    if (!anyKillable || spawner.spawnPoints.empty()) return;
    if (spawner.SpawnLimit <= 0) {
        offer.unlimitedKills = true;
        return;
    }
    offer.kills += spawner.SpawnLimit;
    offer.things += spawner.SpawnLimit;
}

QuestOffer least(const QuestOffer& a, const QuestOffer& b) {
    QuestOffer out;
    out.unlimitedKills = a.unlimitedKills && b.unlimitedKills;
    out.kills = std::min(a.kills, b.kills);
    out.things = std::min(a.things, b.things);
    out.checkpoints = std::min(a.checkpoints, b.checkpoints);
    out.dropPoints = std::min(a.dropPoints, b.dropPoints);
    return out;
}

}  // namespace

QuestReach::QuestReach(const QuestManager& manager, const Scene& scene) : manager_(manager), scene_(scene) {}

QuestOffer QuestReach::offer(int quest) const {
    ObjectSet switchedOn;
    auto add = [&](const Ref<SceneObject>& o) {
        if (o) switchedOn.insert(o.get());
    };
    if (quest >= 0 && quest < static_cast<int>(manager_.Quest.size())) add(manager_.Quest[static_cast<std::size_t>(quest)]);
    if (quest >= 0 && quest < static_cast<int>(manager_.EnemyInLevel.size()))
        for (const auto& enemy : manager_.EnemyInLevel[static_cast<std::size_t>(quest)].Enemies) add(enemy);
    if (quest >= kHomeFromQuest) add(manager_.Home);
    if (quest >= kMateFromQuest) add(manager_.Mate);
    if (oneOf(quest, kPackQuests)) add(manager_.Pack);
    if (quest < kHomeFromQuest || manager_.Nests.empty()) return offerWith(quest, std::move(switchedOn));
    std::optional<QuestOffer> out;
    for (const auto& nest : manager_.Nests) {
        ObjectSet withNest = switchedOn;
        if (nest) withNest.insert(nest.get());
        QuestOffer o = offerWith(quest, std::move(withNest));
        out = out ? least(*out, o) : o;
    }
    return *out;
}

void QuestReach::collectLive(const SceneObject& object, bool parentLive, const ObjectSet& switchedOn, std::vector<const SceneObject*>& live) const {
    const bool isLive = parentLive && (object.activeSelf() || switchedOn.count(&object) > 0);
    if (!isLive) return;
    live.push_back(&object);
    for (const auto& child : object.children()) collectLive(*child, true, switchedOn, live);
}

QuestOffer QuestReach::offerWith(int quest, ObjectSet switchedOn) const {
    // Delayed activators among the live objects switch their creatures on in time, which may
    // bring further activators to life.
    std::vector<const SceneObject*> live;
    for (;;) {
        live.clear();
        for (const auto& root : scene_.roots()) collectLive(*root, true, switchedOn, live);
        const std::size_t before = switchedOn.size();
        for (const SceneObject* o : live)
            for (const ActiveEnemyAfterTime* activator : o->getComponents<ActiveEnemyAfterTime>())
                if (activator->enabled())
                    for (const auto& creature : activator->Enemy)
                        if (creature) switchedOn.insert(creature.get());
        if (switchedOn.size() == before) break;
    }

    QuestOffer offer;
    for (const SceneObject* o : live) {
        if (killable(*o, false, quest)) {
            offer.kills += 1;
            offer.things += 1;
        } else if ((o->compareTag("Dead") || o->compareTag("Pickable")) && hasEnabledCollider(*o)) {
            offer.things += 1;
        }
        if (hasEnabledCollider(*o)) {
            if (o->compareTag("Ally") && oneOf(quest, kAllyQuests)) offer.checkpoints += 1;
            if (o->name() == "Nest" && quest == kNestQuest) offer.checkpoints += 1;
            if (o->getComponent<Seller>()) offer.checkpoints += 1;
            if (o->compareTag("DropPoint")) offer.dropPoints += 1;
        }
        for (const spawnEnemy* spawner : o->getComponents<spawnEnemy>())
            if (spawner->enabled()) addSpawner(offer, *spawner, quest);
    }
    return offer;
}

}  // namespace talon
