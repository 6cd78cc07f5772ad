/*
 * Holds the ad configuration and owns one adapter for each network and ad format. OnCreate claims
 * the shared instance and builds empty placement records, and OnBegin creates the adapters. After
 * that the placement lists and network ids come either from supplied configuration or from
 * built-in lists and cached ids, and both id routes end in initialiseNetworks, which starts the
 * networks that have an id. Adapters reach back through the static instance for the test switch
 * and the reward event.
 */
#include "ads/AdsSequence.h"

#include "ads/AdSceneCodec.h"
#include "ads/AdmobBanner.h"
#include "ads/AdmobInit.h"
#include "ads/AdmobrewardedInit.h"
#include "ads/ApplovinInit.h"
#include "ads/ChartboostInit.h"
#include "ads/DecimalText.h"
#include "ads/EnumeratorName.h"
#include "ads/FacebookInit.h"
#include "ads/FacebookReward.h"
#include "ads/MyInterstitialAdsMediation.h"
#include "ads/MyNativeAdsMediation.h"
#include "ads/MyRewardedVideoAdsMediation.h"
#include "ads/OptionalTextListCodec.h"
#include "ads/UnityInit.h"
#include "ads/VungleRewarded_Ads.h"
#include "ads/Vungle_Ads.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RunReset.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/AppIdentity.h"
#include "platform/storage/Prefs.h"

#include <stdexcept>

namespace talon {

Ref<AdsSequence> AdsSequence::instance;
bool AdsSequence::Internet_Available = false;

namespace {

// Both statics outlive any single controller, so they are put back to their initial values here
// and a later run does not start with an old reference.
RunReset reset([] {
    AdsSequence::instance = {};
    AdsSequence::Internet_Available = false;
});

constexpr int placementCount = 5;
constexpr int rotationSlots = 10;

/// The API level in the three characters after the first hyphen of an OS description
/// ("... API-30 (...)"), or nothing.
std::optional<int> apiLevelOf(const std::string& description) {
    const auto hyphen = description.find('-');
    // The first hyphen anywhere in the text counts, and three characters must follow it. "API-30
    // (x)" yields "30 ", which parses to 30 because surrounding blanks are allowed; a text ending
    // in "API-30" has two characters left and gives nothing.
    if (hyphen == std::string::npos || description.size() - hyphen - 1 < 3) return std::nullopt;
    return parseDecimalInt(std::string_view(description).substr(hyphen + 1, 3));
}

/// Each item becomes the value among 0 .. values-1 whose text it is, or 0.
template <class Enum, std::size_t N>
std::vector<Enum> choicesOf(const std::vector<std::string>& names, const std::array<EnumeratorName, N>& declared, int values) {
    // Starts with every entry at 0, so an unknown name keeps its place in the list as value 0 and
    // the entries after it do not shift.
    std::vector<Enum> out(names.size(), static_cast<Enum>(0));
    for (std::size_t i = 0; i < names.size(); ++i)
        for (int v = 0; v < values; ++v)
            if (names[i] == enumeratorText(declared, v)) out[i] = static_cast<Enum>(v);
    return out;
}

AdScene& placementAt(std::vector<AdScene>& scenes, int index) {
    // Checked before the cast and the access, so a bad index throws instead of reaching outside
    // the vector. With five records, index 5 is reported with the range 0 to 4.
    if (index < 0 || static_cast<std::size_t>(index) >= scenes.size())
        throw std::out_of_range("ad placement " + std::to_string(index) + ": expected 0 to " +
                                std::to_string(static_cast<int>(scenes.size()) - 1));
    return scenes[static_cast<std::size_t>(index)];
}

}  // namespace

AdsSequence::AdsSequence() = default;
AdsSequence::~AdsSequence() = default;

// False without a controller, so adapters may ask at any time.
bool AdsSequence::testAds() { return instance && instance->Test_Ads; }

std::string AdsSequence::controllerObjectName() { return instance ? instance->object().name() : std::string(); }

void AdsSequence::OnCreate() {
    // The first controller keeps the instance. A later one asks for its own object to be destroyed
    // and leaves the reference alone, but still runs the setup below.
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        Engine::current().destroy(object());
    }
    // Gives indexes 0 to 4 a record each, which the configuration methods rely on: before this
    // they would throw for lack of records.
    scenesArray.assign(placementCount, AdScene{});
    sceneNumb.assign(rotationSlots, 0);
    Sub_scene.assign(rotationSlots, 0);
    version = AppIdentity::current().operatingSystem();
    Log::info(version);
    // When no level can be read from the description, apiLevel keeps its value.
    if (auto level = apiLevelOf(version)) {
        apiLevel = *level;
        Log::info("Version " + std::to_string(apiLevel));
    }
}

void AdsSequence::OnBegin() {
    // Kept from here rather than from OnCreate: the scene is still waking its objects then, and
    // taking a root out of it midway would leave the roots after it asleep.
    if (instance.get() == this) Engine::current().keepAcrossScenes(object());
    // All ten adapters are created together here, which lets initialiseNetworks test admob alone
    // to know that the others exist.
    admob = std::make_unique<AdmobInit>();
    admobrewarded = std::make_unique<AdmobrewardedInit>();
    unity = std::make_unique<UnityInit>();
    applovin = std::make_unique<ApplovinInit>();
    fb = std::make_unique<FacebookInit>();
    admobBanner = std::make_unique<AdmobBanner>();
    CBinit = std::make_unique<ChartboostInit>();
    vungle_init = std::make_unique<Vungle_Ads>();
    vungle_reward = std::make_unique<VungleRewarded_Ads>();
    fbRewarded = std::make_unique<FacebookReward>();
    // Replaces the zeros from OnCreate, so the slots read -1 from here on.
    sceneNumb.assign(rotationSlots, -1);
    Sub_scene.assign(rotationSlots, -1);
    Log::info("Start");
}

void AdsSequence::OnFrame() {
    // A running average that moves a tenth of the way to the newest frame time, so one slow frame
    // barely shows. From 0.020 s, a frame of 0.030 s gives 0.021 s, and fps reads about 47.6
    // instead of 33.3.
    deltaTime += (Time::deltaTime() - deltaTime) * 0.1f;
    fps = 1.0f / deltaTime;
}

void AdsSequence::InspectorInterstitialAdsInit(const std::vector<std::string>& adsName, int index) {
    // Looked up first, so an invalid index throws before any record is altered.
    AdScene& scene = placementAt(scenesArray, index);
    // emplace discards the earlier record and also creates one where it was absent, so the new
    // list replaces the old and is never merged with it.
    scene.interstialScene.emplace().interstitialAndVideoDetails = choicesOf<MyInterstitialAdsMediation>(
        adsName, myInterstitialAdsMediationNames, static_cast<int>(myInterstitialAdsMediationNames.size()));
    scene.placeholderName = static_cast<AdsPlacement>(index);
}

void AdsSequence::InspectorRewardAdsInit(const std::vector<std::string>& adsName, int index) {
    AdScene& scene = placementAt(scenesArray, index);
    scene.rewardedScene.emplace().RewardedVideoDetails = choicesOf<MyRewardedVideoAdsMediation>(
        adsName, myRewardedVideoAdsMediationNames, static_cast<int>(myRewardedVideoAdsMediationNames.size()));
    scene.placeholderName = static_cast<AdsPlacement>(index);
}

void AdsSequence::InspectorNativeAdsInit(const std::vector<std::string>& adsName, int index) {
    AdScene& scene = placementAt(scenesArray, index);
    // Only the names of values 0 and 1 are recognised; any other name becomes 0. Unlike the
    // interstitial and rewarded versions, this leaves placeholderName as it was.
    scene.nativeAdScene.emplace().NativeDetails = choicesOf<MyNativeAdsMediation>(adsName, myNativeAdsMediationNames, 2);
}

void AdsSequence::AdsIdsInit(const AdIdList20& id) {
    // The last layout row with a field is index 16, so 17 entries are the fewest that can fill
    // every mapped field. The check comes first, so a short list changes neither the fields nor
    // the cache.
    if (id.size() < 17) throw std::invalid_argument("AdsIdsInit: expected at least 17 ids, got " + std::to_string(id.size()));
    const auto& layout = adidsLayout();
    for (std::size_t n = 0; n < layout.size() && n < id.size(); ++n)
        if (layout[n].field) AdIdList.*(layout[n].field) = id[n].value_or("");
    // Caches every entry by index, including those without a field, and stores an absent one as
    // empty text. This happens before the networks start, so the ids are kept for
    // AdsIdsInit_withoutNet even if the start throws.
    for (std::size_t n = 0; n < id.size(); ++n) Prefs::setString(adidsCacheKey(static_cast<int>(n)), id[n].value_or(""));
    initialiseNetworks();
}

void AdsSequence::InspectorInterstitialAdsInit_Withoutnet() {
    for (AdScene& scene : scenesArray) {
        std::vector<MyInterstitialAdsMediation> list;
        // Each placement gets four independent draws, so one network may occur more than once in a
        // list and the order differs between placements.
        for (int i = 0; i < 4; ++i) {
            const int v = Random::range(0, 5);
            list.push_back(static_cast<MyInterstitialAdsMediation>(v));
            Log::info(enumeratorText(myInterstitialAdsMediationNames, v));
        }
        scene.interstialScene.emplace().interstitialAndVideoDetails = std::move(list);
    }
}

void AdsSequence::InspectorRewardAdsInit_Withoutnet() {
    using R = MyRewardedVideoAdsMediation;
    // Index 3 is AdsPlacement::onReward, the one placement that carries rewarded and native lists.
    // The order is fixed here, in contrast to the random interstitial lists.
    placementAt(scenesArray, 3).rewardedScene.emplace().RewardedVideoDetails =
        std::vector<R>{R::UNITYADSREWARDEDVIDEO, R::ADMOBREWARDEDVIDEO, R::FACEBOOKREWARDED, R::VUNGLEREWARDED};
}

void AdsSequence::InspectorNativeAdsInit_Withoutnet() {
    using N = MyNativeAdsMediation;
    placementAt(scenesArray, 3).nativeAdScene.emplace().NativeDetails = std::vector<N>{N::FacebookNative, N::AdmobNative};
}

void AdsSequence::AdsIdsInit_withoutNet() {
    const auto& layout = adidsLayout();
    // Reads back by the same index and key that AdsIdsInit wrote. Each mapped field is
    // overwritten, including any value it was given beforehand.
    for (std::size_t n = 0; n < layout.size(); ++n)
        if (layout[n].field) AdIdList.*(layout[n].field) = Prefs::getString(adidsCacheKey(static_cast<int>(n)));
    Log::info("AdmobInit");
    initialiseNetworks();
}

void AdsSequence::initialiseNetworks() {
    // The adapters exist only after OnBegin. Both id methods store their ids before calling this,
    // so when it throws the fields are already filled.
    if (!admob) throw std::logic_error("the ad networks cannot be initialised before the controller has begun");
    // An empty id means the network is not configured, and its adapter is left unstarted. The
    // banner, Chartboost and Vungle adapters are not started here even when their ids are set.
    if (!AdIdList.AdmobInterstitialAdUnitID.empty()) admob->RequestInterstitial(AdIdList.AdmobInterstitialAdUnitID);
    if (!AdIdList.AdmobRewardedVideoAdUnitID.empty()) admobrewarded->initialize(AdIdList.AdmobRewardedVideoAdUnitID);
    if (!AdIdList.UnityadsAppID.empty()) unity->initialize(AdIdList.UnityadsAppID);
    if (!AdIdList.ApplovinID.empty()) applovin->initialize(AdIdList.ApplovinID);
    if (!AdIdList.FacebookInterstitialUnitId.empty()) fb->Init_Fb(AdIdList.FacebookInterstitialUnitId);
    if (!AdIdList.FacebookRewardedUnitId.empty()) fbRewarded->initialize(AdIdList.FacebookRewardedUnitId);
}

void AdsSequence::ApiLevel(const std::string& value) {
    auto parsed = parseDecimalInt(value);
    // Text that is not a whole number is ignored and the last good value stays. This number is
    // kept apart from apiLevel, which comes from the operating system's description.
    if (!parsed) return;
    apiLevelXml = *parsed;
    Log::info(std::to_string(apiLevelXml));
}

void AdsSequence::bannerData(const std::vector<std::string>& bannerValues) {
    BannerValus = bannerValues;
    // The size test protects only this log line; a shorter list is stored as it is.
    if (bannerValues.size() > 2) Log::info(bannerValues[2]);
}

void AdsSequence::charboost() {}

// Called by the AdMob rewarded adapter when a reward is earned, and also registered below as a
// handler.
void AdsSequence::onRewardedVideoAdCompleted() { RewardedCompletion::raise(); }

void AdsSequence::Register() {
    // The names are plain text, so renaming a method does not change the name it is reached by
    // here. The methods that take lists, such as AdsIdsInit and bannerData, have no handler entry
    // and are called directly from C++.
    TypeRegistry::instance()
        .add<AdsSequence>("AdsSequence")
        .field("Test_Ads", &AdsSequence::Test_Ads)
        .field("AdIdList", &AdsSequence::AdIdList)
        .state("scenesArray", &AdsSequence::scenesArray)
        .state("version", &AdsSequence::version)
        .state("apiLevel", &AdsSequence::apiLevel)
        .state("apiLevelXml", &AdsSequence::apiLevelXml)
        .state("BannerValus", &AdsSequence::BannerValus)
        .state("deltaTime", &AdsSequence::deltaTime)
        .state("fps", &AdsSequence::fps)
        .state("sceneNumb", &AdsSequence::sceneNumb)
        .state("Sub_scene", &AdsSequence::Sub_scene)
        .staticField("instance", &AdsSequence::instance)
        .staticField("Internet_Available", &AdsSequence::Internet_Available)
        .handler("InspectorInterstitialAdsInit_Withoutnet", &AdsSequence::InspectorInterstitialAdsInit_Withoutnet)
        .handler("InspectorRewardAdsInit_Withoutnet", &AdsSequence::InspectorRewardAdsInit_Withoutnet)
        .handler("InspectorNativeAdsInit_Withoutnet", &AdsSequence::InspectorNativeAdsInit_Withoutnet)
        .handler("AdsIdsInit_withoutNet", &AdsSequence::AdsIdsInit_withoutNet)
        .handler("ApiLevel", &AdsSequence::ApiLevel)
        .handler("charboost", &AdsSequence::charboost)
        .handler("onRewardedVideoAdCompleted", &AdsSequence::onRewardedVideoAdCompleted)
        .handler("ShowInterstitialAds", &AdsSequence::ShowInterstitialAds)
        .handler("ShowRewardedAds", &AdsSequence::ShowRewardedAds)
        .handler("ShowBannerAds", &AdsSequence::ShowBannerAds)
        .handler("DestroyBannerAds", &AdsSequence::DestroyBannerAds)
        .handler("ShowNativeAds", &AdsSequence::ShowNativeAds)
        .handler("NativeDestroy", &AdsSequence::NativeDestroy)
        .handler("LoadRewarded", &AdsSequence::LoadRewarded)
        .handler("IsRewardedVideoAvailable", &AdsSequence::IsRewardedVideoAvailable);
}

}  // namespace talon
