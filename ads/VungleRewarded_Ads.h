#pragma once

#include <string>

namespace talon {

/// The Vungle rewarded adapter. It shows nothing and nothing calls it: Vungle entries pass
/// to the next network. Its ids come from the settings ("/vungle"); nothing reads them.
class VungleRewarded_Ads {
public:
    VungleRewarded_Ads();
    std::string appID;
    std::string placementID;
    std::string placementID1;
    std::string placementID2;
    bool adInited = false;

    /// Does nothing.
    void init(const std::string& id, const std::string& placementId);
};

}  // namespace talon
