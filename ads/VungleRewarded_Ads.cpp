/*
 * Construction copies three ids from the settings and leaves `placementID` empty and `adInited`
 * false, and `init` ignores both of its arguments.
 */
#include "ads/VungleRewarded_Ads.h"

#include "platform/core/Settings.h"

namespace talon {

VungleRewarded_Ads::VungleRewarded_Ads()
    : appID(Settings::current().get<std::string>("/vungle/app_id")),
      placementID1(Settings::current().get<std::string>("/vungle/placement_id_1")),
      placementID2(Settings::current().get<std::string>("/vungle/placement_id_2")) {}

void VungleRewarded_Ads::init(const std::string&, const std::string&) {}

}  // namespace talon
