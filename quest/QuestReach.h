#pragma once

#include <unordered_set>
#include <vector>

namespace talon {

class QuestManager;
class Scene;
class SceneObject;

/// What one quest offers towards its targets, counted on the level's content.
struct QuestOffer {
    /// Creatures the bird can kill: pre-placed ones with a solid collider, and what spawners
    /// make up to their limits. `unlimitedKills` when a live spawner has no limit.
    int kills = 0;
    bool unlimitedKills = false;
    /// Bodies and items, each eaten or delivered once: every creature counted in `kills`,
    /// pre-placed "Dead" bodies and "Pickable" items. Unlimited with the kills.
    int things = 0;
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

private:
    using ObjectSet = std::unordered_set<const SceneObject*>;
    QuestOffer offerWith(int quest, ObjectSet switchedOn) const;
    void collectLive(const SceneObject& object, bool parentLive, const ObjectSet& switchedOn, std::vector<const SceneObject*>& live) const;

    const QuestManager& manager_;
    const Scene& scene_;
};

}  // namespace talon
