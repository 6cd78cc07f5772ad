#include "ads/AdsLibrary.h"

#include "ads/AdsSequence.h"
#include "platform/services/ads/AdSandbox.h"

namespace talon {

void registerAdsLibrary() {
    static bool done = false;
    if (done) return;
    done = true;
    AdsSequence::Register();
    AdSandbox::addToEveryRuntime();
}

}  // namespace talon
