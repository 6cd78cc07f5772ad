#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace talon {

/// Switches on pre-placed creatures one at a time: the first `Activetime` seconds of game time
/// after it begins, then one every `Activetime` seconds, in list order, until all are on.
class ActiveEnemyAfterTime : public Behaviour {
public:
    /// Seconds of game time between two switch-ons.
    float Activetime = 0;
    /// The pre-placed creatures, inactive at start.
    std::vector<Ref<SceneObject>> Enemy;
    /// The next one to switch on.
    int i = 0;

    void OnBegin() override;
    /// Switches on the next creature, if any is left (the repeating timer calls it).
    void Spawn();

    static void Register();
};

}  // namespace talon
