#pragma once

#include "platform/sandbox/ads/SandboxFill.h"

#include <nlohmann/json.hpp>
#include <string>

namespace talon {

/// How one sandbox ad network behaves, from the settings ("ads_sandbox"/NETWORK) and a scenario's
/// "ads" steps.
struct SandboxNetworkBehaviour {
    /// Which load requests fill.
    SandboxFill fill;
    /// Seconds of unscaled time from a load request to its result.
    double loadDelaySeconds = 0.5;
    /// Seconds of unscaled time a full-screen ad stays on screen before it closes.
    double showSeconds = 3.0;
    /// Whether a rewarded video is watched to the end ("finished") or skipped ("skipped").
    bool rewardedFinished = true;

    /// Applies the keys present in `change` ("fill", "load_delay_s", "show_s", "rewarded"); `where`
    /// names the object in errors ("settings: /ads_sandbox/admob"). Throws ContentError, and then
    /// nothing has changed. A new fill starts at the beginning of its pattern.
    void apply(const nlohmann::json& change, const std::string& where);
};

}  // namespace talon
