#pragma once

#include <unordered_set>
#include <vector>

namespace talon {

class QuestManager;
class Scene;
class SceneObject;

/// How many of something a quest offers; `unlimited` when a spawner without a limit adds to it.
struct QuestCapacity {
    int count = 0;
    bool unlimited = false;
    /// Whether `n` of it can be met.
    bool covers(int n) const { return unlimited || n <= count; }
};

/// What one quest offers towards its targets, counted on the level's content with the on-screen
/// controls a player has: the eat button is offered for bodies ("Dead"), the pick-up button for
/// marked prey and for items only in the quests that carry them.
struct QuestOffer {
    /// Creatures the bird can kill: pre-placed ones with a solid collider, and what spawners
    /// make up to their limits.
    QuestCapacity kills;
    /// Meals: every creature counted in `kills` and pre-placed "Dead" bodies.
    QuestCapacity meals;
    /// What can be carried to a drop point: marked prey (with an EnemyTarget) in the quests
    /// that carry prey or keep the special attack's kill, "Pickable" items in the item quests.
    QuestCapacity carried;
    /// Meals and deliveries together: each body or item is eaten or delivered once.
    QuestCapacity things;
    /// Checkpoints: allies (in the ally quests), the object named "Nest" (in the nest quest)
    /// and sellers (in every quest).
    int checkpoints = 0;
    /// Drop points ("DropPoint" zones).
    int dropPoints = 0;
};

/// Works out, from a built level scene before any hook has run, which objects are live while a
/// quest runs and what they offer: the objects active from the start, and those the quest
/// switches on as the quest manager does at its start (its root, its enemies, the home and one
/// nest from quest 4, the mate from quest 5, the pack in the pack quests), plus the pre-placed
/// creatures that delayed activators among them switch on later.
class QuestReach {
public:
    QuestReach(const QuestManager& manager, const Scene& scene);

    /// The offer of quest `quest`: from quest 4 on, the least over the nests the player may
    /// have chosen.
    QuestOffer offer(int quest) const;

    /// Quests in which prey (a body with an EnemyTarget) can be carried: the pick-up button is
    /// offered for it, or the special attack's kill ends carried.
    static bool carriesPrey(int quest);
    /// Quests in which the pick-up button is offered for "Pickable" items.
    static bool carriesItems(int quest);

private:
    using ObjectSet = std::unordered_set<const SceneObject*>;
    QuestOffer offerWith(int quest, ObjectSet switchedOn) const;
    void collectLive(const SceneObject& object, bool parentLive, const ObjectSet& switchedOn, std::vector<const SceneObject*>& live) const;

    const QuestManager& manager_;
    const Scene& scene_;
};

}  // namespace talon
