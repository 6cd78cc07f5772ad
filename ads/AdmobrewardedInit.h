#pragma once

#include "ads/AdapterLife.h"
#include "platform/services/ads/AdMobRewardedAd.h"

#include <memory>
#include <string>

namespace talon {

/// The AdMob rewarded adapter: every load uses a new rewarded object. Owned by the controller;
/// receives no hooks.
class AdmobrewardedInit {
public:
    ~AdmobrewardedInit();
    /// The SDK's current rewarded object; absent until the first load.
    std::shared_ptr<AdMobRewardedAd> rewarded;
    /// The unit id given to `initialize`.
    std::string adID;

    /// Creates a new rewarded object for `id`, registers the handlers and loads it.
    void Requestrewarded(const std::string& id);
    /// Remembers `id` and loads it; the test switch is not consulted here.
    void initialize(const std::string& id);
    /// Loads again (the published test unit while in test mode); the availability becomes
    /// "called".
    void Loadreward();
    /// Shows a loaded ad and returns true; otherwise starts a new load and returns false.
    bool ShowAdmob();

    void HandlerewardedLoaded();
    void HandlerewardedFailedToLoad(const std::string& message);
    /// Starts loading the next ad while this one plays.
    void HandlerewardedOpened();
    void HandlerewardedClosed();
    /// Raises the controller's rewarded-completion event.
    void HandleRewardBasedVideoRewarded();

private:
    AdapterLife life_;
};

}  // namespace talon
