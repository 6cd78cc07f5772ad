#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace talon {

/// Switches the "MainMenu" scene between its two roots: the menu panels and the shop panel.
class gameStartPoint : public Behaviour {
public:
    /// Root of the menu panels.
    Ref<SceneObject> MainMenu;
    /// Root of the shop panel.
    Ref<SceneObject> InApp;

    /// Shows the menu, hides the shop.
    void OnBegin() override;
    void gotoMainMenu();
    void gotoInApp();

    static void Register();
};

}  // namespace talon
