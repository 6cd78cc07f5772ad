#pragma once

#include "ads/AdScene.h"
#include "platform/core/FieldCodec.h"

namespace talon {

/// A placement record reads and writes as
/// {"placeholderName": 0, "interstialScene": {"interstitialAndVideoDetails": [2, 0] | null} | null,
///  "rewardedScene": {"RewardedVideoDetails": ...} | null, "bannerScene": {"bannerDetail": ...} | null,
///  "nativeAdScene": {"NativeDetails": ...} | null}, every list entry as its whole-number value.
/// Keys left out read as absent.
template <>
struct FieldCodec<AdScene> {
    static void read(AdScene& out, const Json& j, ReadContext& ctx);
    static void write(const AdScene& v, Json& out);
    static void copy(AdScene& dst, const AdScene& src, const CopyRemap&) { dst = src; }
};

}  // namespace talon
