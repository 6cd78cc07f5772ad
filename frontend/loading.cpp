/*
 * Starts a routine that waits and then loads "GamePlay", while OnFrame fills the bar independently
 * of it, so a missing bar does not hold up the load.
 */
#include "frontend/loading.h"

#include "frontend/DesignerRefs.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace talon {

void loading::OnBegin() { StartRoutine(loadGame()); }

Routine loading::loadGame() {
    co_await WaitSeconds{1.0};
    Engine::current().loadScene("GamePlay");
}

void loading::OnFrame() {
    UiImage* bar = need(LoadingBar, *this, "LoadingBar");
    // The step is per frame, not per second, so the fill speed follows the frame rate.
    if (bar && bar->fillAmount() <= 0.9f) bar->setFillAmount(bar->fillAmount() + 0.1f);
}

void loading::showTips() {
    // An empty list has no index to draw.
    if (Tips.empty()) return;
    const int pick = Random::range(0, static_cast<int>(Tips.size()));
    if (Text* label = need(tipsTextField, *this, "tipsTextField")) label->text = Tips[static_cast<std::size_t>(pick)];
}

void loading::Register() {
    TypeRegistry::instance()
        .add<loading>("loading")
        .field("LoadingBar", &loading::LoadingBar)
        .field("tipsTextField", &loading::tipsTextField)
        .field("Tips", &loading::Tips)
        .handler("showTips", &loading::showTips);
}

}  // namespace talon
