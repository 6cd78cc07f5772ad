#pragma once

#include <string>

namespace talon {

/// The AppLovin interstitial adapter: one preload at initialisation, none after. Owned by the
/// controller; receives no hooks.
class ApplovinInit {
public:
    /// Sets the SDK key, initialises the SDK, names the controller's scene object as the
    /// receiver of the SDK's event messages and preloads an interstitial.
    void initialize(const std::string& id);
    /// Shows the preloaded interstitial when there is one.
    bool ShowInterstitial();
};

}  // namespace talon
