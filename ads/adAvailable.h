#pragma once

#include "platform/core/Behaviour.h"

#include <string>

namespace talon {

/// Whether each rewarded network has a video ready, as texts: "Failed" (the run's start value, or
/// the last load failed), "called" (a load was started) or "Loaded" (a video is ready). The
/// adapters write them; the controller's reload and the availability button read them.
///
/// As a component it is that button: clickable while some rewarded video is loaded.
class adAvailable : public Behaviour {
public:
    static std::string UnityRewardLoaded;
    static std::string AdmobRewardLoaded;
    static std::string FbRewardLoaded;
    static std::string VungleRewardLoaded;

    /// Reports a missing Button on the same object once.
    void OnCreate() override;
    /// The Button on the same object becomes interactable while Unity Ads, AdMob or Facebook is
    /// "Loaded", and not interactable while none is and every network is "Failed" (AdMob,
    /// Facebook and Vungle also "called"); otherwise it keeps its state.
    void OnFrame() override;

    static void Register();
};

}  // namespace talon
