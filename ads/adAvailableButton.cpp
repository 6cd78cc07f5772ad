// The availability button side of adAvailable; its texts live in adAvailable.cpp.
#include "ads/adAvailable.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"

namespace talon {
namespace {

// A load that has only been started counts as not ready, the same as a failed one.
bool failedOrCalled(const std::string& state) { return state == "Failed" || state == "called"; }

}  // namespace

void adAvailable::OnCreate() {
    if (!object().getComponent<Button>()) Log::error("adAvailable on " + object().name() + ": expected a Button on the same object");
}

void adAvailable::OnFrame() {
    // Looked up each frame instead of being kept, so no pointer can outlast the Button; without
    // one the frame passes silently, as `OnCreate` has already logged it.
    Button* button = object().getComponent<Button>();
    if (!button) return;
    // Vungle is not asked here. With Unity, AdMob and Facebook "Failed" and Vungle "Loaded",
    // neither branch matches and the button stays as it was.
    if (UnityRewardLoaded == "Loaded" || AdmobRewardLoaded == "Loaded" || FbRewardLoaded == "Loaded") {
        button->interactable = true;
    } else if (UnityRewardLoaded == "Failed" && failedOrCalled(AdmobRewardLoaded) && failedOrCalled(FbRewardLoaded) &&
               failedOrCalled(VungleRewardLoaded)) {
        // Reached only when all four texts are known not-ready values; an unexpected text in one
        // of them leaves the button unchanged.
        button->interactable = false;
    }
}

void adAvailable::Register() {
    TypeRegistry::instance()
        .add<adAvailable>("adAvailable")
        .staticField("UnityRewardLoaded", &adAvailable::UnityRewardLoaded)
        .staticField("AdmobRewardLoaded", &adAvailable::AdmobRewardLoaded)
        .staticField("FbRewardLoaded", &adAvailable::FbRewardLoaded)
        .staticField("VungleRewardLoaded", &adAvailable::VungleRewardLoaded);
}

}  // namespace talon
