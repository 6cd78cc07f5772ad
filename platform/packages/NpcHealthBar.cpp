/*
 * Moves the bar between shown, fading and hidden. Show restarts the clock, OnFrame counts it up
 * and starts the fade, and FadeOut saves the alphas that OnFrame then scales down until Hide puts
 * them back.
 */
#include "platform/packages/NpcHealthBar.h"

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>

namespace talon {

void NpcHealthBar::Show(float fraction) {
    // A hit during a fade finds the images partly transparent, so their saved alphas go back
    // first.
    restoreAlphas();
    fading_ = false;
    shownFor_ = 0;
    if (UiImage* bar = fill.get()) bar->setFillAmount(fraction);
    object().setActive(true);
}

void NpcHealthBar::FadeOut() {
    // Saving again during a fade would record the lowered alphas as the originals.
    if (!object().activeSelf() || fading_) return;
    fading_ = true;
    fadedFor_ = 0;
    alphas_.clear();
    for (UiImage* image : images()) alphas_.emplace_back(image, image->color.a);
}

void NpcHealthBar::Hide() {
    restoreAlphas();
    fading_ = false;
    object().setActive(false);
}

bool NpcHealthBar::isShowing() const { return object().activeSelf() && !fading_; }

void NpcHealthBar::OnFrame() {
    const float dt = Time::deltaTime();
    if (!fading_) {
        shownFor_ += dt;
        if (visibleSeconds > 0 && shownFor_ >= visibleSeconds) FadeOut();
        return;
    }
    fadedFor_ += dt;
    // With fadeSeconds 2 and fadedFor_ 0.5, left is 0.75, so an alpha of 0.8 becomes 0.6. A
    // fadeSeconds of 0 ends the fade on its first frame.
    const float left = fadeSeconds > 0 ? std::max(0.0f, 1 - fadedFor_ / fadeSeconds) : 0.0f;
    for (auto& [image, alpha] : alphas_)
        if (UiImage* i = image.get()) i->color.a = alpha * left;
    if (left <= 0) Hide();
}

void NpcHealthBar::restoreAlphas() {
    for (auto& [image, alpha] : alphas_)
        if (UiImage* i = image.get()) i->color.a = alpha;
    alphas_.clear();
}

std::vector<UiImage*> NpcHealthBar::images() const { return object().getComponentsInChildren<UiImage>(true); }

void NpcHealthBar::Register() {
    TypeRegistry::instance()
        .add<NpcHealthBar>("NpcHealthBar")
        .field("fill", &NpcHealthBar::fill)
        .field("visibleSeconds", &NpcHealthBar::visibleSeconds)
        .field("fadeSeconds", &NpcHealthBar::fadeSeconds)
        .handler("FadeOut", &NpcHealthBar::FadeOut)
        .handler("Hide", &NpcHealthBar::Hide)
        .state("fading", &NpcHealthBar::fading_);
}

}  // namespace talon
