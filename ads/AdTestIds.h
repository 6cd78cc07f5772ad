#pragma once

namespace talon {

/// The networks' published test ads, requested instead of the game's own units while the
/// controller's `Test_Ads` is on.
namespace AdTestIds {
inline constexpr const char* admobInterstitial = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* admobRewarded = "ca-app-pub-3940256099942544/5224354917";
inline constexpr const char* admobBanner = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* facebookInterstitial = "VID_HD_16_9_46S_APP_INSTALL#YOUR_PLACEMENT_ID";
inline constexpr const char* facebookRewarded = "VID_HD_16_9_46S_LINK#YOUR_PLACEMENT_ID";
}  // namespace AdTestIds

}  // namespace talon
