#pragma once

#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace talon {

/// A food object of the first quest: when the bird comes into its zone while the saved quest is
/// 0, it plays its legacy clip "Kang|IdleB".
class FoodScript : public Behaviour {
public:
    /// The object's legacy animation, found when it begins; must hold the clip.
    Ref<Animation> Eat;

    /// The clip played when the bird comes near.
    static constexpr const char* kClip = "Kang|IdleB";

    void OnBegin() override;
    void OnZoneEnter(Collider& other) override;

    static void Register();
};

}  // namespace talon
