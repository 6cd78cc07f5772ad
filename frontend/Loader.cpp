/*
 * Runs two tracks that meet at `async`: a routine that begins the scene load and holds it, and a
 * per-frame bar driven by the clock alone, not by the load's real progress. The full bar lifts the
 * hold, so the bar's speed sets the shortest time the screen stays up.
 */
#include "frontend/Loader.h"

#include "frontend/DesignerRefs.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <cmath>

namespace talon {

void Loader::OnBegin() {
    TipsController();
    StartRoutine(iSceneActivation());
}

void Loader::TipsController() {
    // An empty list shows no tip; the load itself must still go on.
    if (TipsTxt.empty()) return;
    // The pick indexes the list directly, so it must stay below the size: with 3 tips, 0 to 2.
    const int pick = Random::range(0, static_cast<int>(TipsTxt.size()));
    Text* tip = TipsTxt[static_cast<std::size_t>(pick)].get();
    if (tip && !tip->object().activeSelf()) tip->object().setActive(true);
}

std::string Loader::chosenScene() const {
    // Read when the routine begins the load, so a change to the pref during the initial wait still
    // counts.
    if (UseTutorial && Prefs::getInt("Tutorial") != 1) return Tutorial;
    return levelToLoad;
}

Routine Loader::iSceneActivation() {
    co_await WaitSeconds{0.1};
    async = Engine::current().loadSceneAsync(chosenScene());
    // Set with no suspension after the load is created, so OnFrame never finds an unheld load.
    async->allowSceneActivation = false;
}

void Loader::OnFrame() {
    // The fill is the only progress kept, so without the image nothing advances and the hold
    // stays.
    UiImage* image = need(fillImage, *this, "fillImage");
    if (!image) return;
    UiImage& bar = *image;
    const float fill = bar.fillAmount();
    if (fill < 1.0f) {
        // At speed 0.2 a 0.02 s frame adds 0.004, so an empty bar takes 5 s.
        bar.setFillAmount(fill + Time::deltaTime() * speed);
        // Rounding down keeps 0.999 at 99%, so 100% means a full bar.
        if (Text* label = bar.object().getComponentInChildren<Text>())
            label->text = std::to_string(static_cast<int>(std::floor(bar.fillAmount() * 100.0f))) + "%";
        // The frame that fills the bar also ends here; the hold is lifted on a later one.
        return;
    }
    // With a speed too fast for the first 0.1 s the bar can be full before the load has begun;
    // the next frames let it in once it has.
    if (async) async->allowSceneActivation = true;
}

void Loader::Register() {
    TypeRegistry::instance()
        .add<Loader>("Loader")
        .field("UseTutorial", &Loader::UseTutorial)
        .field("TipsTxt", &Loader::TipsTxt)
        .field("levelToLoad", &Loader::levelToLoad)
        .field("Tutorial", &Loader::Tutorial)
        .field("fillImage", &Loader::fillImage)
        .field("speed", &Loader::speed)
        .property<std::string>(
            "async", [](const Loader& l) { return l.async ? l.async->sceneName() : std::string(); },
            [](Loader&, const std::string&) { throw FieldError("async is the running background load; it cannot be set"); },
            FieldInfo::Role::State)
        .handler("TipsController", &Loader::TipsController)
        .handler("chosenScene", &Loader::chosenScene);
}

}  // namespace talon
