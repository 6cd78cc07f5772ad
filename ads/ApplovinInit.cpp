/*
 * Gives the SDK its key before starting it and asks for the preload last. A show without a ready
 * preload returns false, which sends the controller to its next entry.
 */
#include "ads/ApplovinInit.h"

#include "ads/AdsSequence.h"
#include "platform/services/ads/AppLovin.h"

namespace talon {

void ApplovinInit::initialize(const std::string& id) {
    AppLovin& sdk = AppLovin::current();
    sdk.setSdkKey(id);
    sdk.initializeSdk();
    sdk.setUnityAdListener(AdsSequence::controllerObjectName());
    sdk.preloadInterstitial();
}

bool ApplovinInit::ShowInterstitial() {
    AppLovin& sdk = AppLovin::current();
    if (!sdk.hasPreloadedInterstitial()) return false;
    sdk.showInterstitial();
    return true;
}

}  // namespace talon
