#pragma once

#include "platform/core/FieldCodec.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace talon {

/// The game's account and ad-unit identifiers at each network, in each network's own format.
/// They are configuration values: none is built in. `FacebookBannerId`, `FacebookNativeId`,
/// `KidozPubId` and `KidozSecToken` are never written or read by the game.
struct AdNetworkIDs {
    std::string ChartboostAppID;
    std::string ChartboostAppSignature;
    std::string AdmobAppID;
    std::string AdmobBannerAdUnitID;
    std::string AdmobInterstitialAdUnitID;
    std::string AdmobRewardedVideoAdUnitID;
    std::string AdmobNativeAdUnitID;
    std::string UnityadsAppID;
    std::string ApplovinID;
    std::string FacebookBannerId;
    std::string FacebookInterstitialUnitId;
    std::string FacebookRewardedUnitId;
    std::string FacebookNativeId;
    std::string StartappApplicationId;
    std::string KidozPubId;
    std::string KidozSecToken;
    std::string VungleID;
    std::string VunglePlacementId;
    std::string VungleRewardedId;

    using Field = std::string AdNetworkIDs::*;
    /// The 19 fields in declaration order, with their names.
    static const std::array<std::pair<std::string_view, Field>, 19>& fields();

    bool operator==(const AdNetworkIDs&) const = default;
};

/// An id record reads from an object of its field names, each a text ({"AdmobAppID": "..."});
/// fields left out stay empty. It writes all 19.
template <>
struct FieldCodec<AdNetworkIDs> {
    static void read(AdNetworkIDs& out, const Json& j, ReadContext& ctx);
    static void write(const AdNetworkIDs& v, Json& out);
    static void copy(AdNetworkIDs& dst, const AdNetworkIDs& src, const CopyRemap&) { dst = src; }
};

}  // namespace talon
