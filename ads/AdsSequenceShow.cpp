// The controller's show operations: interstitial rotation, rewarded walk, banners and reloads.
#include "ads/AdsSequence.h"

#include "ads/AdmobBanner.h"
#include "ads/AdmobInit.h"
#include "ads/AdmobrewardedInit.h"
#include "ads/ApplovinInit.h"
#include "ads/FacebookInit.h"
#include "ads/FacebookReward.h"
#include "ads/MyInterstitialAdsMediation.h"
#include "ads/MyRewardedVideoAdsMediation.h"
#include "ads/Promo_Image.h"
#include "ads/UnityInit.h"
#include "ads/adAvailable.h"
#include "platform/core/FaultLog.h"
#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"

#include <stdexcept>

namespace talon {
namespace {

/// Requests at or below this smoothed frame rate are dropped.
constexpr float kMinimumFps = 20;
/// The only placement with a rewarded list.
constexpr int kRewardPlacement = 3;
/// The cached AdMob banner unit.
constexpr const char* kBannerUnitKey = "ID_2";

/// Placement `index`'s record, or null for a number outside the placements.
const AdScene* placement(const AdsSequence& ads, int index) {
    // With five records, 4 gives the last one while -1 and 5 give null, so callers test for null
    // instead of checking the range themselves.
    if (index < 0 || static_cast<std::size_t>(index) >= ads.scenesArray.size()) return nullptr;
    return &ads.scenesArray[static_cast<std::size_t>(index)];
}

// Follows the record, its interstitial part and the optional list, and gives null if one of them
// is absent. An empty list is not null. The pointer leads into the controller's own record, so
// don't keep it across a change of the records.
const std::vector<MyInterstitialAdsMediation>* interstitialsOf(const AdsSequence& ads, int index) {
    const AdScene* scene = placement(ads, index);
    if (!scene || !scene->interstialScene || !scene->interstialScene->interstitialAndVideoDetails) return nullptr;
    return &*scene->interstialScene->interstitialAndVideoDetails;
}

// Looks up the rewarded list the same way, with the same null result and the same limit on keeping
// the pointer.
const std::vector<MyRewardedVideoAdsMediation>* rewardedOf(const AdsSequence& ads, int index) {
    const AdScene* scene = placement(ads, index);
    if (!scene || !scene->rewardedScene || !scene->rewardedScene->RewardedVideoDetails) return nullptr;
    return &*scene->rewardedScene->RewardedVideoDetails;
}

/// False, after reporting it, while the controller has not begun: there is nothing to show with.
bool adaptersReady(const AdsSequence& ads, std::string_view call) {
    // `admob` stands for all the adapters, which `OnBegin` creates. The show methods use the other
    // adapters without a null check, so this test has to come before them.
    if (ads.admob) return true;
    reportFault(ads, call, "cannot show ads before the ad mediation controller has begun");
    return false;
}

/// What trying an interstitial entry gave.
enum class Attempt { Shown, NotShown, EndRequest };

// Hands one list value to its network and turns the adapter's answer into the next move of the
// walk: stop, go on, or end the request. A Facebook entry tried before its first load starts that
// load and counts as not shown.
Attempt tryInterstitial(AdsSequence& ads, int value) {
    using I = MyInterstitialAdsMediation;
    auto shown = [](bool on) { return on ? Attempt::Shown : Attempt::NotShown; };
    switch (static_cast<I>(value)) {
        case I::FACEBOOKINTERSTITIAL: return shown(ads.fb->ShowInterstitial());
        case I::UNITYADS: return shown(ads.unity->Show());
        case I::ADMOBINTERSTITIAL: Log::info("3"); return shown(ads.admob->ShowAdmob());
        case I::APPLOVININTERSTITIAL: return shown(ads.applovin->ShowInterstitial());
        case I::CHARTBOOST: return Attempt::NotShown;
        case I::VUNGLEINTERSTITIAL: Log::info("5"); return Attempt::NotShown;
        case I::INTERSTITIAL_CROSSPROMO: {
            Log::info("6");
            Promo_Image* promo = Promo_Image::ins.get();
            // Without the promotion the request ends here; later entries are not tried.
            if (!promo) return Attempt::EndRequest;
            return shown(promo->showPopUp(1));
        }
        // A value without a case of its own is shown through AdMob.
        default: return shown(ads.admob->ShowAdmob());
    }
}

}  // namespace

// Each request after a placement's first starts one entry past the last one reached. With four
// entries and `Sub_scene` at 1, it tries 2 and then 3 and ends; with `Sub_scene` at 3 it wraps and
// starts at 0. Entries before the start are left for a later request.
void AdsSequence::ShowInterstitialAds(int S_no) {
    // `fps` starts at 0, so requests are dropped until `OnFrame` has raised it above the minimum.
    if (fps <= kMinimumFps) return;
    const std::vector<MyInterstitialAdsMediation>* list = interstitialsOf(*this, S_no);
    if (!list) return;
    if (!adaptersReady(*this, "ShowInterstitialAds")) return;
    const std::vector<MyInterstitialAdsMediation>& L = *list;
    const int n = static_cast<int>(L.size());
    const auto slot = static_cast<std::size_t>(S_no);
    // Arms one rotation step for this request; without the flag every turn of the loop would step
    // again.
    SneAssign = true;
    for (int i = 0; i < n; ++i) {
        run = false;
        // The rotation step: once per request, for a placement requested before.
        if (sceneNumb[slot] == S_no && SneAssign) {
            // On a placement's first request this runs at the second entry, where it changes
            // nothing: `Sub_scene` goes from 0 to 1 and `i` is already 1.
            Sub_scene[slot] += 1;
            if (Sub_scene[slot] >= n) Sub_scene[slot] = 0;
            i = Sub_scene[slot];
            SneAssign = false;
            Log::info("False");
        }
        k = static_cast<int>(L[static_cast<std::size_t>(i)]);
        sceneNumb[slot] = S_no;
        // Recorded before the network is tried, so the next request moves on from this entry
        // whether it shows, fails or ends the request.
        Sub_scene[slot] = i;
        // At or above the limit the loop still records each entry, which leaves `Sub_scene` at the
        // last one and makes the next request start at 0.
        if (apiLevel >= apiLevelXml) continue;
        const Attempt attempt = tryInterstitial(*this, k);
        // `run` stays false here, and the next request starts after the promotion entry.
        if (attempt == Attempt::EndRequest) return;
        if (attempt == Attempt::Shown) {
            run = true;
            return;
        }
    }
}

// There is no rotation here: each request starts at the first entry, so list order is network
// priority. `runRewarded` is cleared for each entry and is true afterwards only if an adapter
// reported a video on screen.
void AdsSequence::ShowRewardedAds(int i) {
    if (fps <= kMinimumFps) return;
    const std::vector<MyRewardedVideoAdsMediation>* list = rewardedOf(*this, i);
    if (!list) return;
    if (!adaptersReady(*this, "ShowRewardedAds")) return;
    using R = MyRewardedVideoAdsMediation;
    for (const R entry : *list) {
        runRewarded = false;
        if (apiLevel >= apiLevelXml) continue;
        bool shown = false;
        switch (entry) {
            case R::FACEBOOKREWARDED: shown = fbRewarded->ShowReward(); break;
            case R::ADMOBREWARDEDVIDEO: shown = admobrewarded->ShowAdmob(); break;
            case R::UNITYADSREWARDEDVIDEO: shown = unity->ShowRewardedAd("rewardedVideo"); break;
            // Entries without a case are passed over, unlike interstitials, where they fall to
            // AdMob.
            default: break;
        }
        if (shown) {
            runRewarded = true;
            return;
        }
    }
}

void AdsSequence::ShowBannerAds(int i) {
    // Tested before the adapters, so at or above the limit the call ends without a report even if
    // the controller has not begun.
    if (apiLevel >= apiLevelXml) return;
    if (!adaptersReady(*this, "ShowBannerAds")) return;
    const std::string unit = Prefs::getString(kBannerUnitKey);
    if (i == 1) {
        admobBanner->RequestBannerLoding(unit);
    } else if (i == 0) {
        Log::info(unit);
        // `BannerValus` is passed as it is, even when no layout has been configured.
        admobBanner->RequestBanner(unit, BannerValus);
    }
}

// No API-level test applies, so a banner shown before `ApiLevel` changed the limit can still be
// removed.
void AdsSequence::DestroyBannerAds() {
    if (!adaptersReady(*this, "DestroyBannerAds")) return;
    admobBanner->DestroyBanner();
}

void AdsSequence::ShowNativeAds(int) {}

void AdsSequence::NativeDestroy() {
    // The promotion picture is reached through its own static reference, so it is hidden even
    // without a live controller.
    if (Promo_Image* promo = Promo_Image::ins.get()) promo->destroyPromo();
    // Works on `instance` rather than on this object, and stays silent when the banner adapter
    // does not exist yet, where `DestroyBannerAds` reports it.
    if (AdsSequence* live = instance.get(); live && live->admobBanner) live->admobBanner->DestroyBanner();
}

// Neither the frame rate nor the API level is tested, since this only loads. A network in any
// state other than "Failed" is left alone; for Facebook a reload sets "called", so a repeated call
// does not load it again.
void AdsSequence::LoadRewarded() {
    const std::vector<MyRewardedVideoAdsMediation>* list = rewardedOf(*this, kRewardPlacement);
    if (!list) return;
    if (!adaptersReady(*this, "LoadRewarded")) return;
    using R = MyRewardedVideoAdsMediation;
    for (const R entry : *list) {
        switch (entry) {
            case R::FACEBOOKREWARDED:
                if (adAvailable::FbRewardLoaded == "Failed") fbRewarded->Loadreward();
                break;
            case R::ADMOBREWARDEDVIDEO:
                if (adAvailable::AdmobRewardLoaded == "Failed") admobrewarded->Loadreward();
                break;
            case R::UNITYADSREWARDEDVIDEO:
                if (adAvailable::UnityRewardLoaded == "Failed") unity->Loadreward();
                break;
            default: break;
        }
    }
}

bool AdsSequence::IsRewardedVideoAvailable(int) { return false; }

}  // namespace talon
