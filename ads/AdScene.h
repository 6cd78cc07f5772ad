#pragma once

#include "ads/AdsPlacement.h"
#include "ads/BannerAds.h"
#include "ads/InterstitialAds.h"
#include "ads/NativeAds.h"
#include "ads/RewardedAds.h"

#include <optional>

namespace talon {

/// The ad configuration of one placement. A fresh record has `placeholderName` 0, interstitial,
/// rewarded and native records whose lists are absent, and no banner record.
struct AdScene {
    /// Set to the record's index whenever its interstitial or rewarded list is filled from the
    /// configuration.
    AdsPlacement placeholderName = AdsPlacement::MainMenu;
    std::optional<InterstitialAds> interstialScene = InterstitialAds{};
    std::optional<RewardedAds> rewardedScene = RewardedAds{};
    /// Never created.
    std::optional<BannerAds> bannerScene;
    std::optional<NativeAds> nativeAdScene = NativeAds{};
};

}  // namespace talon
