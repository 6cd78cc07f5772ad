#pragma once

// What the bird (player/) and the front end (frontend/) ask of the level flow (quest/), which
// builds on both: the level flow implements these, the others call them, and no folder needs the
// other's headers. The members are the level flow's own; only where they are declared is here.

#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"

namespace talon {

/// The quest flow of the running level, as the bird and the front end see it (QuestManager).
class QuestFlow {
public:
    virtual ~QuestFlow() = default;

    /// The live quest flow, published at its creation (QuestManager::ins as this contract).
    static inline Ref<QuestFlow> live;

    /// The minimap canvas, switched with the controls.
    Ref<Canvas> mapPnl;
    /// The quest being played.
    int currentQuest = 0;

    /// Shows the failure panel; time stops 1 s later.
    virtual void QuestFail() = 0;
    /// Plays the level again.
    virtual void RetryQuest() = 0;
    /// Opens the revive offer: time stops and the bird is hidden from creatures.
    virtual void OpenRevive() = 0;
};

/// A creature the quest marks as a target (EnemyTarget), as the bird's attacks see it.
class QuestTarget {
public:
    virtual ~QuestTarget() = default;
    /// Toggles the marker and its active flag; returns the new flag.
    virtual bool EnableTarget() = 0;
};

}  // namespace talon
