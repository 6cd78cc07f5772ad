#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <string>

namespace talon {

/// The NPC AI package's creature brain. What is here: the creature's current target and how it
/// picks one: the nearest active object tagged `playerTag` within `detectionRadius`, looked for
/// every `scanInterval` while it has none. A target it holds stays until cleared, whatever its
/// tag becomes, which is why the game clears the targets when it hides the player.
///
/// Still to come in this class, with the creatures' own work: wandering, chasing and attacking
/// the target, health, damage and death, and the package's object pool.
class NpcAi : public Behaviour {
public:
    /// Tag of the objects the creature hunts.
    std::string playerTag = "Player";
    /// Metres within which a huntable object is noticed.
    float detectionRadius = 20;
    /// Seconds of game time between looks for a target while the creature has none.
    float scanInterval = 0.25f;

    /// The object the creature is after, or nullptr.
    SceneObject* currentTarget() const { return target_.get(); }
    /// Makes `target` the current target.
    void SetTarget(SceneObject& target);
    /// Drops the current target.
    void ClearTarget();
    /// When there is no target: takes the nearest active object tagged `playerTag` within
    /// `detectionRadius`, if any. Returns the current target.
    SceneObject* AcquireTarget();

    void OnFrame() override;

    static void Register();

private:
    Ref<SceneObject> target_;
    float sinceScan_ = 0;
};

}  // namespace talon
