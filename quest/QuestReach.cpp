/*
 * Counts what a quest offers without running it, by reading the built scene. offer() gathers the
 * objects the quest switches on and hands that set to offerWith(), once, or once per nest when the
 * quest shows the home and there are nests. offerWith() finds the live objects with collectLive(),
 * grows the set through delayed activators until nothing new joins, then tallies each live object
 * and its spawners. Offers for several nests are merged member by member.
 */
#include "quest/QuestReach.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/packages/NpcAi.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "quest/ActiveEnemyAfterTime.h"
#include "quest/EnemyTarget.h"
#include "quest/QuestManager.h"
#include "contracts/QuestRules.h"
#include "quest/Seller.h"
#include "quest/spawnEnemy.h"

#include <algorithm>
#include <optional>

namespace talon {
namespace {

// Triggers count here, unlike in hasEnabledSolid, so a trigger-only zone or item is reachable but
// not killable.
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
    if (!spawned || !QuestRules::insectsCollide(quest) || !creature.compareTag("insect")) return false;
    // The spawner switches on the first capsule it finds, even one on a child. That would leave
    // the creature itself without a solid collider, so the capsule must sit on the creature and
    // not be a trigger.
    const CapsuleCollider* capsule = firstCapsule(creature);
    return capsule && &capsule->object() == &creature && !capsule->isTrigger();
}

void add(QuestCapacity& c, int n, bool unlimited) {
    c.count += n;
    c.unlimited = c.unlimited || unlimited;
}

/// Adds what a spawner makes: up to its limit, or without end when it has none.
void addSpawner(QuestOffer& offer, const spawnEnemy& spawner, int quest) {
    if (spawner.spawnPoints.empty()) return;
    bool anyKillable = false;
    bool anyMarked = false;
    // One killable template is enough for the whole limit to count: with SpawnLimit 5 and one
    // killable template of three, n is 5, the most the random draws could yield.
    for (const Ref<SceneObject>& t : spawner.enemy)
        if (t && killable(*t, true, quest)) {
            anyKillable = true;
            anyMarked = anyMarked || t->getComponent<EnemyTarget>();
        }
    if (!anyKillable) return;
    const bool unlimited = spawner.SpawnLimit <= 0;
    // A negative limit also means no limit, so n is 0 there and cannot lower the counts.
    const int n = unlimited ? 0 : spawner.SpawnLimit;
    add(offer.kills, n, unlimited);
    add(offer.meals, n, unlimited);
    add(offer.things, n, unlimited);
    if (anyMarked && QuestReach::carriesPrey(quest)) add(offer.carried, n, unlimited);
}

QuestCapacity least(const QuestCapacity& a, const QuestCapacity& b) { return {std::min(a.count, b.count), a.unlimited && b.unlimited}; }

// Members are compared separately, so the result may match neither side: 2 checkpoints with 1 drop
// point against 1 with 3 give 1 and 1.
QuestOffer least(const QuestOffer& a, const QuestOffer& b) {
    QuestOffer out;
    out.kills = least(a.kills, b.kills);
    out.meals = least(a.meals, b.meals);
    out.carried = least(a.carried, b.carried);
    out.things = least(a.things, b.things);
    out.checkpoints = std::min(a.checkpoints, b.checkpoints);
    out.dropPoints = std::min(a.dropPoints, b.dropPoints);
    return out;
}

}  // namespace

QuestReach::QuestReach(const QuestManager& manager, const Scene& scene) : manager_(manager), scene_(scene) {}

bool QuestReach::carriesPrey(int quest) { return QuestRules::carriesPrey(quest) || QuestRules::carriesKill(quest); }

bool QuestReach::carriesItems(int quest) { return QuestRules::carriesItems(quest); }

QuestOffer QuestReach::offer(int quest) const {
    ObjectSet switchedOn;
    auto add = [&](const Ref<SceneObject>& o) {
        if (o) switchedOn.insert(o.get());
    };
    if (quest >= 0 && quest < static_cast<int>(manager_.Quest.size())) add(manager_.Quest[static_cast<std::size_t>(quest)]);
    if (quest >= 0 && quest < static_cast<int>(manager_.EnemyInLevel.size()))
        for (const auto& enemy : manager_.EnemyInLevel[static_cast<std::size_t>(quest)].Enemies) add(enemy);
    if (QuestRules::showsHome(quest)) add(manager_.Home);
    if (QuestRules::showsMate(quest)) add(manager_.Mate);
    if (QuestRules::showsPack(quest)) add(manager_.Pack);
    if (!QuestRules::showsHome(quest) || manager_.Nests.empty()) return offerWith(quest, std::move(switchedOn));
    std::optional<QuestOffer> out;
    for (const auto& nest : manager_.Nests) {
        // Each nest starts from a fresh copy, so objects switched on for one nest do not count for
        // the next.
        ObjectSet withNest = switchedOn;
        if (nest) withNest.insert(nest.get());
        QuestOffer o = offerWith(quest, std::move(withNest));
        // The first offer is taken as it is; starting from an empty offer would pull each minimum
        // down to 0.
        out = out ? least(*out, o) : o;
    }
    return *out;
}

void QuestReach::collectLive(const SceneObject& object, bool parentLive, const ObjectSet& switchedOn, std::vector<const SceneObject*>& live) const {
    // Being switched on does not help under a parent that is not live: the whole subtree is
    // skipped, so an enemy listed for the quest stays out while an object above it is inactive.
    const bool isLive = parentLive && (object.activeSelf() || switchedOn.count(&object) > 0);
    if (!isLive) return;
    live.push_back(&object);
    for (const auto& child : object.children()) collectLive(*child, true, switchedOn, live);
}

QuestOffer QuestReach::offerWith(int quest, ObjectSet switchedOn) const {
    // Delayed activators among the live objects switch their creatures on in time, which may
    // bring further activators to life.
    std::vector<const SceneObject*> live;
    // Each pass rebuilds live from the roots. If A activates B and B activates C, with live
    // parents, pass one adds B, pass two adds C, and pass three adds nothing and leaves with all
    // three live. The set only grows and the content is finite, so the loop ends.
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
        const bool marked = o->getComponent<EnemyTarget>() != nullptr;
        const bool reachable = hasEnabledCollider(*o);
        if (killable(*o, false, quest) || (o->compareTag("Dead") && reachable)) {
            // A Dead object gives a meal but no kill, even if it would pass killable().
            if (!o->compareTag("Dead")) add(offer.kills, 1, false);
            add(offer.meals, 1, false);
            add(offer.things, 1, false);
            if (marked && carriesPrey(quest)) add(offer.carried, 1, false);
        } else if (o->compareTag("Pickable") && reachable && carriesItems(quest)) {
            add(offer.carried, 1, false);
            add(offer.things, 1, false);
        }
        // These checks are independent, so one object can add to several counts; a seller tagged
        // Ally gives 2 checkpoints in an ally quest.
        if (reachable) {
            if (o->compareTag("Ally") && QuestRules::alliesAreCheckpoints(quest)) offer.checkpoints += 1;
            if (o->name() == "Nest" && QuestRules::nestIsCheckpoint(quest)) offer.checkpoints += 1;
            if (o->getComponent<Seller>()) offer.checkpoints += 1;
            if (o->compareTag("DropPoint")) offer.dropPoints += 1;
        }
        for (const spawnEnemy* spawner : o->getComponents<spawnEnemy>())
            if (spawner->enabled()) addSpawner(offer, *spawner, quest);
    }
    return offer;
}

}  // namespace talon
