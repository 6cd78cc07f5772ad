#pragma once

#include "ads/EnumeratorName.h"

#include <array>
#include <cstdint>

namespace talon {

/// The places where the game shows ads; a value is the index of its record in the controller's
/// `scenesArray`, so the usable placements are 0 to 4.
enum class AdsPlacement : std::int32_t {
    None = -1,
    MainMenu = 0,
    OnSuccess = 1,
    OnFailure = 2,
    /// Rewarded video: the only placement with a rewarded list and a native list.
    onReward = 3,
    LoadingScene = 4,
};

inline constexpr std::array<EnumeratorName, 6> adsPlacementNames{{
    {"None", -1},
    {"MainMenu", 0},
    {"OnSuccess", 1},
    {"OnFailure", 2},
    {"onReward", 3},
    {"LoadingScene", 4},
}};

}  // namespace talon
