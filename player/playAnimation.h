#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace talon {

class Animator;

/// Keeps its object's animator in the idle state "Rex|Stand1B1" (playing it every frame keeps it
/// running rather than restarting it).
class playAnimation : public Behaviour {
public:
    /// The animator on the object, found when the component begins.
    Ref<Animator> anim;

    void OnBegin() override;
    void OnFrame() override;

    static void Register();
};

}  // namespace talon
