/*
 * Keeps an interstitial in stock by chaining loads: `Init_Fb` creates, binds and loads one, the
 * load event lets `ShowInterstitial` through, and the impression event runs `Init_Fb` again for
 * the next ad. `Unit_id` carries the placement from one load to the next.
 */
#include "ads/FacebookInit.h"

#include "ads/AdTestIds.h"
#include "ads/AdsSequence.h"
#include "platform/core/Log.h"
#include "platform/services/ads/AudienceNetwork.h"

namespace talon {

FacebookInit::~FacebookInit() = default;

void FacebookInit::Init_Fb(const std::string& id) {
    AudienceNetwork& sdk = AudienceNetwork::current();
    sdk.initialize();
    if (interstitialAd) interstitialAd->dispose();
    // Reloads pass `Unit_id` itself as `id`; the conditional makes a separate string before the
    // assignment. Test mode is read again at each load.
    Unit_id = AdsSequence::testAds() ? std::string(AdTestIds::facebookInterstitial) : id;
    interstitialAd = sdk.createInterstitial(Unit_id);
    interstitialAd->registerCallbackHost(AdsSequence::controllerObjectName());
    auto& events = interstitialAd->events();
    // The handlers are bound before `loadAd`, so a result that comes at once finds them.
    events.didLoad = life_.bind([this] { HandleInterstitialAdDidLoad(); });
    events.didFailWithError = life_.bind([this](const std::string& error) { HandleInterstitialAdDidFailWithError(error); });
    events.willLogImpression = life_.bind([this] { HandleInterstitialAdWillLogImpression(); });
    events.didClick = life_.bind([this] { HandleInterstitialAdDidClick(); });
    events.didClose = life_.bind([this] { HandleinterstitialAdDidClose(); });
    interstitialAd->loadAd();
}

bool FacebookInit::ShowInterstitial() {
    if (!isLoaded) {
        // This request is given up to the next network; the load serves a later one.
        Init_Fb(Unit_id);
        return false;
    }
    Log::info("2");
    return interstitialAd->show();
}

void FacebookInit::HandleInterstitialAdDidLoad() { isLoaded = true; }

void FacebookInit::HandleInterstitialAdDidFailWithError(const std::string& error) { Log::info(error); }

void FacebookInit::HandleInterstitialAdWillLogImpression() {
    Init_Fb(Unit_id);
    Log::info("show");
}

void FacebookInit::HandleInterstitialAdDidClick() {}

void FacebookInit::HandleinterstitialAdDidClose() {}

}  // namespace talon
