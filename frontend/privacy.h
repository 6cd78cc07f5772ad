#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace talon {

/// The privacy-policy consent panel, shown until the player agrees (pref "Policy": absent or
/// 1 = not yet, 2 = agreed).
class privacy : public Behaviour {
public:
    /// The consent panel.
    Ref<SceneObject> priv_Policy;

    /// Shows the panel exactly when "Policy" is 1.
    void OnBegin() override;
    /// Opens the privacy-policy page (setting "/links/privacy_policy").
    void link();
    /// Stores the consent; the panel stays until content hides it or the next start.
    void Agree();
    /// Quits the application.
    void Exit();

    static void Register();
};

}  // namespace talon
