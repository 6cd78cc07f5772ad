/*
 * Runs the AdMob rewarded cycle with a fresh ad object for each load. Load results are published
 * as text in adAvailable::AdmobRewardLoaded, and an earned reward is passed on to the live
 * AdsSequence. The next ad starts loading as soon as the current one opens.
 */
#include "ads/AdmobrewardedInit.h"

#include "ads/AdTestIds.h"
#include "ads/AdmobRequest.h"
#include "ads/AdsSequence.h"
#include "ads/adAvailable.h"
#include "platform/core/Log.h"
#include "platform/services/ads/AdMob.h"

namespace talon {

AdmobrewardedInit::~AdmobrewardedInit() = default;

void AdmobrewardedInit::Requestrewarded(const std::string& id) {
    rewarded = AdMob::current().createRewarded(id);
    auto& events = rewarded->events();
    events.loaded = life_.bind([this] { HandlerewardedLoaded(); });
    events.failedToLoad = life_.bind([this](const std::string& message) { HandlerewardedFailedToLoad(message); });
    events.opening = life_.bind([this] { HandlerewardedOpened(); });
    events.userEarnedReward = life_.bind([this] { HandleRewardBasedVideoRewarded(); });
    events.closed = life_.bind([this] { HandlerewardedClosed(); });
    rewarded->loadAd(admobKeywordRequest());
}

void AdmobrewardedInit::initialize(const std::string& id) {
    // Must be kept, since later loads from Loadreward, ShowAdmob and the opened handler take the
    // unit from here.
    adID = id;
    Requestrewarded(id);
}

void AdmobrewardedInit::Loadreward() {
    if (AdsSequence::testAds()) {
        Log::info("Admob Rewarded Test_Ads");
        Requestrewarded(AdTestIds::admobRewarded);
    } else {
        Requestrewarded(adID);
    }
    // The other ways to start a load leave this text alone, so it keeps its former value until
    // their result arrives.
    adAvailable::AdmobRewardLoaded = "called";
}

bool AdmobrewardedInit::ShowAdmob() {
    if (rewarded && rewarded->isLoaded()) {
        rewarded->show();
        return true;
    }
    Requestrewarded(adID);
    return false;
}

void AdmobrewardedInit::HandlerewardedLoaded() {
    Log::info("HandlerewardedLoaded event received");
    adAvailable::AdmobRewardLoaded = "Loaded";
}

void AdmobrewardedInit::HandlerewardedFailedToLoad(const std::string& message) {
    Log::info("HandlerewardedFailedToLoad event received with message: " + message);
    adAvailable::AdmobRewardLoaded = "Failed";
}

void AdmobrewardedInit::HandlerewardedOpened() {
    Log::info("HandlerewardedOpened event received");
    // This replaces rewarded while the old ad is still on screen. The old object's handlers remain
    // bound to this adapter, so its reward and close events still arrive for as long as the SDK
    // keeps that object.
    Requestrewarded(adID);
}

void AdmobrewardedInit::HandlerewardedClosed() { Log::info("HandlerewardedClosed event received"); }

void AdmobrewardedInit::HandleRewardBasedVideoRewarded() {
    // The completion follows the earned reward and not the closing, so an ad closed early does not
    // raise it. Without a controller the event is dropped.
    if (AdsSequence* controller = AdsSequence::instance.get()) controller->onRewardedVideoAdCompleted();
}

}  // namespace talon
