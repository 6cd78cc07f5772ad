/*
 * Defines what each position in the id list stands for. The row order is a contract, because the
 * same index picks the field and forms the cache key: after moving a row, ids cached under the old
 * order would load into other fields.
 */
#include "ads/AdidsLayout.h"

namespace talon {

const std::array<AdidsSlot, adidsCount>& adidsLayout() {
    // Each half of a row may be null on its own: row 6 fills a field but has no attribute, row 9
    // has an attribute but no field, and rows 17 to 19 have neither. The last row with a field is
    // 16.
    static const std::array<AdidsSlot, adidsCount> layout{{
        {"AdmobInterstitialAdUnitID", &AdNetworkIDs::AdmobInterstitialAdUnitID},
        {"AdmobRewardedVideoAdUnitID", &AdNetworkIDs::AdmobRewardedVideoAdUnitID},
        {"AdmobBannerAdUnitID", &AdNetworkIDs::AdmobBannerAdUnitID},
        {"AdmobNativeAdUnitID", &AdNetworkIDs::AdmobNativeAdUnitID},
        {"ApplovinID", &AdNetworkIDs::ApplovinID},
        {"UnityadsAppID", &AdNetworkIDs::UnityadsAppID},
        {nullptr, &AdNetworkIDs::StartappApplicationId},
        {"FacebookInterstitialUnitId", &AdNetworkIDs::FacebookInterstitialUnitId},
        {"FacebookRewardedUnitId", &AdNetworkIDs::FacebookRewardedUnitId},
        {"FacebookNativeId", nullptr},
        {"FacebookBannerId", nullptr},
        {nullptr, &AdNetworkIDs::ChartboostAppID},
        {nullptr, &AdNetworkIDs::ChartboostAppSignature},
        {nullptr, &AdNetworkIDs::VungleID},
        {nullptr, &AdNetworkIDs::VunglePlacementId},
        {"AdmobAppID", &AdNetworkIDs::AdmobAppID},
        {nullptr, &AdNetworkIDs::VungleRewardedId},
        {nullptr, nullptr},
        {nullptr, nullptr},
        {nullptr, nullptr},
    }};
    return layout;
}

std::string adidsCacheKey(int n) { return "ID_" + std::to_string(n); }

}  // namespace talon
