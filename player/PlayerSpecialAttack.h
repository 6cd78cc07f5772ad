#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RaycastHit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <memory>

namespace talon {

class Animator;
class BaldEagleCharacterScript;

/// The bird's special attack, a limited cinematic kill. While flying, `Activate_Deacivate_Targets`
/// arms target selection (every creature's target marker shows); a touch on a marked creature
/// tagged "Respawn" makes the bird dive at it under the cinematic camera; on contact the game
/// runs at half speed while the hit effect and sound play and the creature takes 100 damage as
/// dealt by the player; in the carrying quests the kill ends under the bird's `PickPoint`. Each
/// dive spends one charge; the charges are kept in the preferences under "Attack", and the
/// button's fill shows its recharge after every change.
///
/// Idle -> Selecting (`ActiveAttack`) -> Diving (`Attack`) -> Contact (`waitForAtatck`, time
/// scale 0.5, then 1) -> Idle with one charge spent, 6 s of real time after contact.
class PlayerSpecialAttack : public Behaviour {
public:
    /// The live special attack, published when it begins.
    static Ref<PlayerSpecialAttack> ins;

    /// The bird's animator ("StartAttack", "EndAttack", "Picked"), found when it begins.
    Ref<Animator> anim;
    /// Target selection is armed.
    bool ActiveAttack = false;
    /// The creature chosen by the last touch; kept for the whole dive.
    RaycastHit hit;
    /// The bird is diving at the chosen creature.
    bool Attack = false;
    /// The ordinary game camera.
    Ref<SceneObject> MainCam;
    /// The cinematic camera of the dive; its first child shows only while diving.
    Ref<SceneObject> OtherCam;
    /// Effect template spawned at the creature on contact.
    Ref<SceneObject> HitParticles;
    /// Sound played on contact (optional).
    std::shared_ptr<AudioClip> atkSound;
    /// The zoom camera and its panel, and the main control panel (optional).
    Ref<SceneObject> ZoomCamera;
    Ref<SceneObject> ZoomPnl;
    Ref<SceneObject> MainPnl;
    /// `OtherCam`'s local position when the attack begins, restored after each dive.
    Vec3 camInitialPos{0};
    /// Shows the charges left.
    Ref<Text> AttacksLeft;
    /// The special-attack button; its image's fill shows the recharge.
    Ref<Button> AttackBtn;
    /// Charges left; mirrored to "Attack".
    int remainaingAttacks = 0;

    /// Damage of the kill, in health points.
    static constexpr int kKillDamage = 100;
    /// The dive ends at this distance from the creature, metres.
    static constexpr float kContactDistance = 2.0f;
    /// Metres the dive moves the bird per physics step.
    static constexpr float kDiveStep = 0.2f;
    /// Degrees the cinematic camera orbits the bird per physics step.
    static constexpr float kOrbitStep = 1.0f;
    /// Time scale during the first part of the contact.
    static constexpr float kContactTimeScale = 0.5f;

    /// Publishes `ins`, finds the animator, remembers the cinematic camera's place, reads the
    /// stored charges and refreshes the button.
    void OnBegin() override;
    /// Touch selection, the dive, the cinematic orbit, in that order.
    void OnPhysicsStep() override;

    /// Arms or disarms target selection; refused on the ground, while carrying, without charges
    /// and when no creature carries a target marker.
    void Activate_Deacivate_Targets();
    /// Stores the charges under "Attack", shows them, and refills the button when one is left
    /// (else shows it full and not interactable).
    void CheckForAttacks();

    static void Register();

private:
    BaldEagleCharacterScript* flight() const;
    void selectByTouch();
    void dive();
    void orbit();
    void setAnimatorBool(const char* name, bool value);
    /// Gives the bird back to the player: the flight controller and the input controller on.
    void enableFlight();
    /// The contact: effect and sound, the kill, back to normal time, cameras and controls, the
    /// carry in the carrying quests, and one charge spent.
    Routine waitForAtatck(Ref<SceneObject> creature);
    /// The recharge of `Btn`: its fill grows by 0.05 every 0.01 s (at least a frame) up to 1.
    Routine RefillButton(Ref<Button> Btn);
};

}  // namespace talon
