#pragma once

#include "ads/AdapterLife.h"
#include "platform/services/ads/UnityAds.h"

#include <optional>
#include <string>

namespace talon {

/// The Unity Ads adapter: interstitial video of the default placement and rewarded video. The
/// SDK loads by itself; readiness is asked at show time. Owned by the controller; receives no
/// hooks.
class UnityInit {
public:
    /// The network placement of the last rewarded request; absent at first.
    std::optional<std::string> Zone;

    /// Initialises the SDK with the game id; in test mode with the SDK's test mode and the
    /// consent metadata.
    void initialize(const std::string& id);
    /// Shows the default placement when it is ready.
    bool Show();
    /// Shows placement `zone` when it is ready; the result goes to `HandleShowResult`.
    bool ShowRewardedAd(const std::string& zone);
    /// A video watched to the end raises the controller's rewarded-completion event.
    void HandleShowResult(UnityShowResult result);
    /// The Unity availability becomes "Loaded" when `Zone` is ready, "Failed" otherwise.
    void Loadreward();

private:
    AdapterLife life_;
};

}  // namespace talon
