/*
 * Wraps the Unity Ads service for the controller: a show request first asks for readiness and
 * returns false when there is none, so the caller can tell that nothing was shown. The outcome of
 * a rewarded video comes back later through a callback.
 */
#include "ads/UnityInit.h"

#include "ads/AdsSequence.h"
#include "ads/adAvailable.h"
#include "platform/core/Log.h"

namespace talon {

void UnityInit::initialize(const std::string& id) {
    if (!AdsSequence::testAds()) {
        UnityAds::current().initialize(id, false);
        return;
    }
    Log::info("Unity Test_Ads");
    UnityAds::current().initialize(id, true);
    UnityAds::current().setMetaData("gdpr", "consent", "true");
}

bool UnityInit::Show() {
    if (!UnityAds::current().isReady(std::nullopt)) return false;
    UnityAds::current().show(std::nullopt, {});
    return true;
}

bool UnityInit::ShowRewardedAd(const std::string& zone) {
    // Stored before the readiness test, so even a request that returns false changes the placement
    // `Loadreward` asks about.
    Zone = zone;
    if (!UnityAds::current().isReady(zone)) return false;
    UnityAds::current().show(zone, life_.bind([this](UnityShowResult result) { HandleShowResult(result); }));
    return true;
}

void UnityInit::HandleShowResult(UnityShowResult result) {
    // Any other result ends here, so a video that was not watched to the end grants nothing.
    if (result != UnityShowResult::Finished) return;
    if (AdsSequence* controller = AdsSequence::instance.get()) controller->onRewardedVideoAdCompleted();
}

// Before the first rewarded request `Zone` is absent, and the question is then the same one `Show`
// asks.
void UnityInit::Loadreward() { adAvailable::UnityRewardLoaded = UnityAds::current().isReady(Zone) ? "Loaded" : "Failed"; }

}  // namespace talon
