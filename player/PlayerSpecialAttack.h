#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace talon {

/// The bird's special attack. What the level relies on: its button (shown and hidden with the
/// level's controls), whether target selection is armed, and the charges left, which are kept
/// in the preferences under "Attack". Target selection, the dive and the button's recharge come
/// with the bird's own work in this class.
class PlayerSpecialAttack : public Behaviour {
public:
    /// The live special attack, published when it begins.
    static Ref<PlayerSpecialAttack> ins;

    /// The special-attack button.
    Ref<Button> AttackBtn;
    /// Target selection is armed.
    bool ActiveAttack = false;
    /// Charges left; mirrored to "Attack".
    int remainaingAttacks = 0;

    /// Publishes `ins` and reads the stored charges.
    void OnBegin() override;
    /// Stores the charges under "Attack".
    void CheckForAttacks();

    static void Register();
};

}  // namespace talon
