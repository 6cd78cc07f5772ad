/*
 * Switches between a menu panel and a shop panel by setting both on each call, so the result does
 * not depend on what was shown before. The two handlers hide the old panel before showing the new
 * one, and OnBegin applies the menu state whatever content left active.
 */
#include "frontend/gameStartPoint.h"

#include "frontend/DesignerRefs.h"
#include "platform/core/TypeRegistry.h"

namespace talon {

void gameStartPoint::OnBegin() {
    frontend::setShown(MainMenu, true, *this, "MainMenu");
    frontend::setShown(InApp, false, *this, "InApp");
}

void gameStartPoint::gotoMainMenu() {
    frontend::setShown(InApp, false, *this, "InApp");
    frontend::setShown(MainMenu, true, *this, "MainMenu");
}

void gameStartPoint::gotoInApp() {
    frontend::setShown(MainMenu, false, *this, "MainMenu");
    frontend::setShown(InApp, true, *this, "InApp");
}

void gameStartPoint::Register() {
    TypeRegistry::instance()
        .add<gameStartPoint>("gameStartPoint")
        .field("MainMenu", &gameStartPoint::MainMenu)
        .field("InApp", &gameStartPoint::InApp)
        .handler("gotoMainMenu", &gameStartPoint::gotoMainMenu)
        .handler("gotoInApp", &gameStartPoint::gotoInApp);
}

}  // namespace talon
