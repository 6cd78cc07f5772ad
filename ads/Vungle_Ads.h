#pragma once

#include <string>

namespace talon {

/// The Vungle adapter. It shows nothing and nothing calls it: Vungle entries of a sequence pass
/// to the next network. Its ids come from the settings ("/vungle"); nothing reads them.
class Vungle_Ads {
public:
    Vungle_Ads();
    std::string appID;
    std::string placementID;
    std::string placementID1;
    std::string placementID2;
    bool adInited = false;

    /// Does nothing.
    void init(const std::string& id, const std::string& placementId);
};

}  // namespace talon
