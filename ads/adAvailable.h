#pragma once

#include <string>

namespace talon {

/// Whether each rewarded network has a video ready, as texts: "Failed" (the run's start value, or
/// the last load failed), "called" (a load was started) or "Loaded" (a video is ready). The
/// adapters write them; the controller's reload and the availability button read them.
class adAvailable {
public:
    static std::string UnityRewardLoaded;
    static std::string AdmobRewardLoaded;
    static std::string FbRewardLoaded;
    static std::string VungleRewardLoaded;
};

}  // namespace talon
