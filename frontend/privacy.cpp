/*
 * Keeps the player's consent in the pref "Policy": the start reads it to show or hide the panel,
 * and agreeing overwrites it.
 */
#include "frontend/privacy.h"

#include "frontend/DesignerRefs.h"
#include "frontend/StoreLinks.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/Application.h"
#include "platform/storage/Prefs.h"

namespace talon {

// The default of 1 makes a device without the pref count as not yet agreed; after Agree the value
// is 2 and the panel starts hidden.
void privacy::OnBegin() { frontend::setShown(priv_Policy, Prefs::getInt("Policy", 1) == 1, *this, "priv_Policy"); }

void privacy::link() { openLinkSetting("/links/privacy_policy"); }

void privacy::Agree() { Prefs::setInt("Policy", 2); }

void privacy::Exit() { Application::quit(); }

void privacy::Register() {
    TypeRegistry::instance()
        .add<privacy>("privacy")
        .field("priv_Policy", &privacy::priv_Policy)
        .handler("link", &privacy::link)
        .handler("Agree", &privacy::Agree)
        .handler("Exit", &privacy::Exit);
}

}  // namespace talon
