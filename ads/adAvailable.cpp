/*
 * Holds the four availability texts, which start as "Failed" and return to it on a run reset, so a
 * "Loaded" of one run does not carry over into the next.
 */
#include "ads/adAvailable.h"

#include "platform/core/RunReset.h"

namespace talon {

std::string adAvailable::UnityRewardLoaded = "Failed";
std::string adAvailable::AdmobRewardLoaded = "Failed";
std::string adAvailable::FbRewardLoaded = "Failed";
std::string adAvailable::VungleRewardLoaded = "Failed";

namespace {

RunReset reset([] {
    adAvailable::UnityRewardLoaded = "Failed";
    adAvailable::AdmobRewardLoaded = "Failed";
    adAvailable::FbRewardLoaded = "Failed";
    adAvailable::VungleRewardLoaded = "Failed";
});

}  // namespace
}  // namespace talon
