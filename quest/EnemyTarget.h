#pragma once

#include "contracts/LevelContracts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace talon {

/// The target marker of a creature the special attack can dive at. Its presence on a body also
/// makes the body carryable prey in the carrying quests. While switched on and shown, the marker
/// faces the main camera every frame.
class EnemyTarget : public Behaviour, public QuestTarget {
public:
    /// The marker shown above the creature.
    Ref<SceneObject> TargetIcon;
    /// The marker is switched on.
    bool ActiveTarget = false;

    /// Toggles the marker and `ActiveTarget`; returns the new `ActiveTarget`.
    bool EnableTarget() override;

    void OnFrame() override;

    static void Register();
};

}  // namespace talon
