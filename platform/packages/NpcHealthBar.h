#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiImage.h"

#include <vector>

namespace talon {

/// A creature's health bar: sits on the bar's canvas object (hidden until the creature is hurt),
/// shows the creature's health as the fill of `fill`, and fades out: after `visibleSeconds`
/// without a new hit, or at once when asked (a dying creature). Fading lowers the alpha of every
/// image under the object over `fadeSeconds` of game time, then hides the object and restores
/// the alphas for the next showing.
class NpcHealthBar : public Behaviour {
public:
    /// The bar whose fill shows health (0..1).
    Ref<UiImage> fill;
    /// Seconds of game time the bar stays after a hit before it fades; 0 or less: it stays.
    float visibleSeconds = 3;
    /// Seconds of game time a fade-out takes.
    float fadeSeconds = 1;

    /// Shows the bar at `fraction` (0..1) of full health, cancelling a fade in progress.
    void Show(float fraction);
    /// Starts the fade-out; nothing when the bar is hidden.
    void FadeOut();
    /// Hides the bar at once.
    void Hide();
    /// Shown and not fading.
    bool isShowing() const;
    bool isFading() const { return fading_; }

    void OnFrame() override;

    static void Register();

private:
    void restoreAlphas();
    std::vector<UiImage*> images() const;
    bool fading_ = false;
    float shownFor_ = 0;
    float fadedFor_ = 0;
    std::vector<std::pair<Ref<UiImage>, float>> alphas_;
};

}  // namespace talon
