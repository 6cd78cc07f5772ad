/*
 * Keeps one AdMob interstitial in a cycle of load, show and reload. A request creates the ad
 * object and wires its events to this adapter; closing the ad, or asking to show one that is not
 * ready, loads the same object again with its handlers in place.
 */
#include "ads/AdmobInit.h"

#include "ads/AdTestIds.h"
#include "ads/AdmobRequest.h"
#include "ads/AdsSequence.h"
#include "platform/core/Log.h"
#include "platform/services/ads/AdMob.h"

namespace talon {

AdmobInit::~AdmobInit() = default;

void AdmobInit::initialize(const std::string& id) { RequestInterstitial(id); }

void AdmobInit::RequestInterstitial(const std::string& adUnitId) {
    if (AdsSequence::testAds()) {
        Log::info("Admob interstial Test_Ads");
        interstitial = AdMob::current().createInterstitial(AdTestIds::admobInterstitial);
    } else {
        interstitial = AdMob::current().createInterstitial(adUnitId);
    }
    // The handlers are set before loadAd so that no outcome of the load can go unheard. They
    // capture this, and life_.bind makes them do nothing once the adapter is destroyed.
    auto& events = interstitial->events();
    events.loaded = life_.bind([this] { HandleInterstitialLoaded(); });
    events.failedToLoad = life_.bind([this](const std::string& message) { HandleInterstitialFailedToLoad(message); });
    events.opening = life_.bind([this] { HandleInterstitialOpened(); });
    events.closed = life_.bind([this] { HandleInterstitialClosed(); });
    interstitial->loadAd(admobKeywordRequest());
}

bool AdmobInit::ShowAdmob() {
    // Nothing has been requested yet, so there is no unit to load either.
    if (!interstitial) return false;
    if (interstitial->isLoaded()) {
        interstitial->show();
        return true;
    }
    // The false result tells the caller that no ad appeared; this load serves a later call.
    interstitial->loadAd(admobKeywordRequest());
    return false;
}

void AdmobInit::HandleInterstitialLoaded() { Log::info("HandleInterstitialLoaded event received"); }

void AdmobInit::HandleInterstitialFailedToLoad(const std::string& message) {
    Log::info("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdmobInit::HandleInterstitialOpened() { Log::info("HandleInterstitialOpened event received"); }

void AdmobInit::HandleInterstitialClosed() {
    Log::info("HandleInterstitialClosed event received");
    if (interstitial) interstitial->loadAd(admobKeywordRequest());
}

}  // namespace talon
