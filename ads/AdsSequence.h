#pragma once

#include "ads/AdNetworkIDs.h"
#include "ads/AdScene.h"
#include "ads/AdidsLayout.h"
#include "ads/RewardedCompletion.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talon {

class AdmobInit;
class AdmobrewardedInit;
class UnityInit;
class ApplovinInit;
class FacebookInit;
class AdmobBanner;
class ChartboostInit;
class Vungle_Ads;
class VungleRewarded_Ads;
class FacebookReward;

/// The game's single ad mediation controller. Its scene object survives every scene change; a
/// copy in a scene entered later removes itself. It holds the placement records and the network
/// ids, owns one adapter per network, turns the configuration's network names into choices,
/// caches the ids on the device and initialises the networks, and falls back to built-in lists
/// and cached ids when the configuration download fails. It also smooths the frame rate and
/// reads the device's API level, which gate showing ads.
class AdsSequence : public Behaviour {
public:
    AdsSequence();
    ~AdsSequence() override;

    /// The rewarded-completion event: `AdsSequence::onRewardedVideoAdCompletedEvent::subscribe`.
    using onRewardedVideoAdCompletedEvent = RewardedCompletion;

    // Designer-set.
    /// Adapters request the networks' published test ads instead of the game's units.
    bool Test_Ads = false;
    /// The network ids; filled by `AdsIdsInit` or `AdsIdsInit_withoutNet` before any use.
    AdNetworkIDs AdIdList;

    // Run time.
    /// The five placement records, index = placement; fresh ones from `OnCreate`.
    std::vector<AdScene> scenesArray;
    std::unique_ptr<AdmobInit> admob;
    std::unique_ptr<AdmobrewardedInit> admobrewarded;
    std::unique_ptr<UnityInit> unity;
    std::unique_ptr<ApplovinInit> applovin;
    std::unique_ptr<FacebookInit> fb;
    std::unique_ptr<AdmobBanner> admobBanner;
    std::unique_ptr<ChartboostInit> CBinit;
    std::unique_ptr<Vungle_Ads> vungle_init;
    std::unique_ptr<VungleRewarded_Ads> vungle_reward;
    std::unique_ptr<FacebookReward> fbRewarded;
    /// The platform's description of the operating system.
    std::string version;
    /// The device's Android API level read from `version`; 0 when unreadable.
    int apiLevel = 0;
    /// Ads are shown only while `apiLevel` is below this limit.
    int apiLevelXml = 30;
    /// The banner layout (width, height, x, y); absent until configured.
    std::optional<std::vector<std::string>> BannerValus;
    /// Smoothed frame time, seconds of scaled game time.
    float deltaTime = 0;
    /// 1 / `deltaTime`, frames per second.
    float fps = 0;
    /// Per placement: the placement's number once it has had an interstitial request, else -1.
    std::vector<int> sceneNumb;
    /// Per placement: the index of the last interstitial entry a request reached, else -1.
    std::vector<int> Sub_scene;
    /// True from the start of an interstitial request until it has applied its rotation step.
    bool SneAssign = false;
    /// The value of the interstitial entry being tried.
    int k = 0;
    /// False while an interstitial entry is tried; true when the last try showed an ad.
    bool run = false;
    /// The same for rewarded entries.
    bool runRewarded = false;

    /// The live controller; absent until the first one is created.
    static Ref<AdsSequence> instance;
    /// Whether the device was online when the configuration fetch was attempted.
    static bool Internet_Available;

    /// The first controller becomes `instance`; a later copy destroys its own object (at the end
    /// of the frame). Makes fresh placement records and reads the API level from the OS
    /// description.
    void OnCreate() override;
    /// Keeps the live controller's object across scene changes (before any scene change can
    /// come), creates the adapters and resets the rotation state.
    void OnBegin() override;
    /// Smooths the frame time: `deltaTime` += (frame time - `deltaTime`) x 0.1.
    void OnFrame() override;

    /// Sets placement `index`'s interstitial list from network names (exact enumerator names,
    /// or "7"; anything else is 0). Throws std::out_of_range for an index outside 0 to 4.
    void InspectorInterstitialAdsInit(const std::vector<std::string>& adsName, int index);
    /// The same for the rewarded list (values 0 to 4, "4" for 4).
    void InspectorRewardAdsInit(const std::vector<std::string>& adsName, int index);
    /// The same for the native list (values 0 and 1); `placeholderName` stays.
    void InspectorNativeAdsInit(const std::vector<std::string>& adsName, int index);
    /// Copies the ids into `AdIdList`, caches every entry as "ID_" + n and initialises the
    /// networks in order; a failure in one initialisation stops the rest (it propagates).
    /// Throws std::invalid_argument for fewer than 17 entries, before changing anything.
    void AdsIdsInit(const AdIdList20& id);

    /// Fallback: a random interstitial list of 4 entries from 0 to 4 for every placement.
    void InspectorInterstitialAdsInit_Withoutnet();
    /// Fallback: placement 3's rewarded list is Unity Ads, AdMob, Facebook, Vungle.
    void InspectorRewardAdsInit_Withoutnet();
    /// Fallback: placement 3's native list is Facebook, AdMob.
    void InspectorNativeAdsInit_Withoutnet();
    /// Fallback: the ids from the cache, then the networks initialised as by `AdsIdsInit`.
    void AdsIdsInit_withoutNet();

    /// Sets the API-level limit from decimal text; unparsable text leaves it.
    void ApiLevel(const std::string& value);
    /// Stores the banner layout.
    void bannerData(const std::vector<std::string>& bannerValues);
    /// Does nothing.
    void charboost();
    /// Raises the rewarded-completion event: every listener once, in subscription order.
    void onRewardedVideoAdCompleted();

    // Showing ads (AdsSequenceShow.cpp).
    /// Walks placement `S_no`'s interstitial list from its rotating start until a network shows;
    /// dropped at 20 frames per second or less, nothing tried at or above the API-level limit.
    /// A placement outside 0 to 4 or without a list does nothing.
    void ShowInterstitialAds(int S_no);
    /// Walks placement `i`'s rewarded list from its start until a network shows; the reward
    /// arrives later through the completion event, or never.
    void ShowRewardedAds(int i);
    /// 0: the positioned banner, 1: the top banner, of the cached AdMob banner unit ("ID_2");
    /// other values do nothing.
    void ShowBannerAds(int i);
    /// Removes both banners.
    void DestroyBannerAds();
    /// Does nothing.
    void ShowNativeAds(int i);
    /// Hides the inline promotion picture and removes the banners.
    void NativeDestroy();
    /// Loads again the rewarded networks of placement 3 whose availability is "Failed".
    void LoadRewarded();
    /// Always false.
    bool IsRewardedVideoAvailable(int index);

    /// Whether the live controller asks for test ads (false without one).
    static bool testAds();
    /// The name of the live controller's scene object ("" without one), to which SDKs deliver.
    static std::string controllerObjectName();

    static void Register();

private:
    void initialiseNetworks();
};

}  // namespace talon
