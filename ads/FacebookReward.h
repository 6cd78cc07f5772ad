#pragma once

#include "ads/AdapterLife.h"
#include "platform/services/ads/AudienceRewardedVideoAd.h"

#include <memory>
#include <string>

namespace talon {

/// The Audience Network rewarded-video adapter: a new video object for every load; the previous
/// one is kept by the network (it may still be playing). Owned by the controller; receives no
/// hooks.
class FacebookReward {
public:
    ~FacebookReward();
    std::shared_ptr<AudienceRewardedVideoAd> rewardedVideoAd;
    /// Becomes true when the first video has loaded, and stays true.
    bool isLoaded = false;
    std::string Unit_id;

    /// Creates and loads a new rewarded video for `id` (the published test placement while in
    /// test mode).
    void initialize(const std::string& id);
    /// Starts a load when none has loaded yet; the Facebook availability becomes "called".
    void Loadreward();
    /// Before the first load: starts one and returns false. After it: shows the current video
    /// and returns whether it is now on screen.
    bool ShowReward();

    void HandleRewardedVideoAdDidLoad();
    void HandleRewardedVideoAdDidFailWithError(const std::string& error);
    /// The video is on screen: loads the next one.
    void HandleRewardedVideoAdWillLogImpression();
    void HandleRewardedVideoAdDidClick();
    void HandlerewardedVideoAdDidClose();
    /// Raises the controller's rewarded-completion event.
    void HandlerewardedVideoAdComplete();

private:
    AdapterLife life_;
};

}  // namespace talon
