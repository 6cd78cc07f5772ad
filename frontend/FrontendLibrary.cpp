/*
 * Runs the Register method of each front-end component type listed here, once per process.
 */
#include "frontend/FrontendLibrary.h"

#include "frontend/FbAnalytics.h"
#include "frontend/InAppPlyersData.h"
#include "frontend/Loader.h"
#include "frontend/MainMenu.h"
#include "frontend/RewardCredits.h"
#include "frontend/Tutorial.h"
#include "frontend/UpdateManager.h"
#include "frontend/gameStartPoint.h"
#include "frontend/inappurchase.h"
#include "frontend/loading.h"
#include "frontend/loadingPanel.h"
#include "frontend/privacy.h"
#include "frontend/questOpenClose.h"
#include "frontend/test.h"

namespace talon {

void registerFrontendLibrary() {
    static bool done = false;
    if (done) return;
    // Set before the calls, so if one of them throws, a later call does not start over. The flag
    // has no lock, so the first call must finish before another thread makes one.
    done = true;
    // A new component type needs its own line in this list to be registered with the rest.
    Loader::Register();
    loading::Register();
    loadingPanel::Register();
    test::Register();
    gameStartPoint::Register();
    MainMenu::Register();
    privacy::Register();
    inappurchase::Register();
    InAppPlyersData::Register();
    Tutorial::Register();
    questOpenClose::Register();
    FbAnalytics::Register();
    UpdateManager::Register();
    RewardCredits::Register();
}

}  // namespace talon
