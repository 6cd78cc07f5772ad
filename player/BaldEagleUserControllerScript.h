#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace talon {

class BaldEagleCharacterScript;

/// The bird's input controller: reads the touch-input package and drives the flight controller
/// on the same object. Every frame it polls the buttons and keys in a fixed order (the dive key
/// N and the climb key U also fire "SitDown" and "StandUp" as they go down, R fires "Rebirth" and
/// starts running); every physics step it reads the two movement axes. The level switches it off
/// and on together with the flight controller.
class BaldEagleUserControllerScript : public Behaviour {
public:
    /// The flight controller on the same object, found when the component begins.
    Ref<BaldEagleCharacterScript> baldEagleCharacter;
    /// Rate per second at which holding the climb or dive key moves `upDown`.
    float upDownInputSpeed = 3.0f;

    /// Share of the "Horizontal" axis that becomes the turn input.
    static constexpr float kTurnShare = 0.25f;

    void OnBegin() override;
    /// Buttons and keys.
    void OnFrame() override;
    /// The "Vertical" and "Horizontal" axes.
    void OnPhysicsStep() override;

    static void Register();
};

}  // namespace talon
