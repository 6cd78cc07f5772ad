/*
 * Runs the Register function of each ad component on the first call and returns at once on later
 * ones, so several callers may ask for it without registering twice.
 */
#include "ads/AdsLibrary.h"

#include "ads/Ad.h"
#include "ads/AdsSequence.h"
#include "ads/DestroyNativeBanner.h"
#include "ads/Icon_CrossPromo.h"
#include "ads/LoadRewarded.h"
#include "ads/Promo_Image.h"
#include "ads/Reader.h"
#include "ads/Rewarded_ad.h"
#include "ads/ShowNativeBanner.h"
#include "ads/Show_IconPromo.h"
#include "ads/adAvailable.h"

namespace talon {

void registerAdsLibrary() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a nested call made during one of them returns immediately.
    done = true;
    AdsSequence::Register();
    Reader::Register();
    Ad::Register();
    Rewarded_ad::Register();
    ShowNativeBanner::Register();
    DestroyNativeBanner::Register();
    LoadRewarded::Register();
    adAvailable::Register();
    Promo_Image::Register();
    Icon_CrossPromo::Register();
    Show_IconPromo::Register();
}

}  // namespace talon
