// The mediation controller: one for the whole run, API level, name matching, id hand-over,
// caching and the fallback configuration.
#include "ads/AdmobInit.h"
#include "ads/FacebookReward.h"
#include "ads/MyInterstitialAdsMediation.h"
#include "ads/MyNativeAdsMediation.h"
#include "ads/MyRewardedVideoAdsMediation.h"
#include "platform/core/Random.h"
#include "platform/services/ads/AppLovin.h"
#include "tests/ads/AdsFixture.h"

#include <stdexcept>

namespace talon::test {
namespace {

using I = MyInterstitialAdsMediation;
using R = MyRewardedVideoAdsMediation;
using N = MyNativeAdsMediation;

// Each test starts a scene, takes the AdsSequence that start() returns and calls its entry points
// directly, as a downloaded configuration or the fallback would. Results are read back from the
// controller's public fields, the Prefs cache, the log and adTrace, which records what happened at
// the ad networks. Ids are cached before the networks start from them in a fixed order, while
// network lists go into the five scenesArray records by placement index. Loads complete later, so
// a test has to advance time with run() before it can check them.
class MediationControllerTest : public AdsTest {};

TEST_F(MediationControllerTest, TheFirstControllerIsKeptWithFreshRecordsAndItsNetworks) {
    AdsSequence& ads = start();
    EXPECT_EQ(&ads.object(), runtime->engine().findPath("AdsManager"));
    // The kept scene outlives scene changes. A single root there means that the controller was
    // moved over and nothing else of the start-up scene came with it.
    ASSERT_EQ(runtime->engine().keptScene().roots().size(), 1u);
    EXPECT_TRUE(runtime->engine().find("Splash")) << "the objects after the controller woke too";
    EXPECT_EQ(ads.scenesArray.size(), 5u);
    for (const AdScene& scene : ads.scenesArray) {
        EXPECT_EQ(scene.placeholderName, AdsPlacement::MainMenu);
        EXPECT_FALSE(scene.interstialScene->interstitialAndVideoDetails);
        EXPECT_FALSE(scene.bannerScene);
    }
    EXPECT_EQ(ads.sceneNumb, std::vector<int>(10, -1));
    EXPECT_EQ(ads.Sub_scene, std::vector<int>(10, -1));
    EXPECT_TRUE(ads.admob && ads.admobrewarded && ads.unity && ads.applovin && ads.fb && ads.admobBanner && ads.CBinit && ads.vungle_init &&
                ads.vungle_reward && ads.fbRewarded);
    EXPECT_EQ(ads.version, "Android OS 10 / API-29 (QP1A.190711.020)");
    EXPECT_EQ(ads.apiLevel, 29);
    EXPECT_TRUE(logged("Version 29"));
    EXPECT_TRUE(logged("Start"));
    // This limit holds until ApiLevel() accepts another number. It is separate from apiLevel,
    // which is read from the device's own description.
    EXPECT_EQ(ads.apiLevelXml, 30);
    EXPECT_TRUE(adTrace.empty()) << "nothing reaches a network before ids are handed over";
}

// The three characters must read as a number, with a trailing blank tolerated: "API-30 (" gives
// "30 " and so 30. "API-3" has too few characters after the hyphen and "API-3x " gives "3x ", so
// both end as 0. The first hyphen counts wherever it stands, which is why "Build-12 / API-31"
// yields 12 and not 31.
TEST_F(MediationControllerTest, TheApiLevelIsTheThreeCharactersAfterTheFirstHyphen) {
    struct Case {
        std::string description;
        int level;
    };
    const std::vector<Case> cases{{"Android OS 11 / API-30 (RP1A.200720.012)", 30},
                                  {"Android OS 10 / API-29 (QP1A)", 29},
                                  {"Android OS 9 without an API part", 0},
                                  {"Android OS 12 / API-3", 0},
                                  {"Android OS 12 / API-3x (S)", 0},
                                  {"Build-12 / API-31", 12}};
    for (const auto& c : cases) {
        AdsSequence& ads = start("Startup", {{"os_description", c.description}});
        EXPECT_EQ(ads.apiLevel, c.level) << c.description;
        // A level of 0 means that none could be read, and in that case no version line is logged.
        EXPECT_EQ(logged("Version " + std::to_string(c.level)), c.level != 0) << c.description;
    }
}

// Each frame moves deltaTime a tenth of the way towards that frame's own time, and fps is its
// inverse. Starting from 0, the first frame of 1/60 s leaves 1/600 s, which reads as 600.
TEST_F(MediationControllerTest, TheSmoothedFrameRateStartsHighAndClimbsWhilePaused) {
    AdsSequence& ads = start();
    EXPECT_FLOAT_EQ(ads.deltaTime, kFrame * 0.1f);
    EXPECT_NEAR(ads.fps, 600, 0.01);
    // After these 60 frames the remaining gap is 0.9 to the power 61, about 0.0016, so fps is
    // about 60.1 and within the tolerance.
    frames(60);
    EXPECT_NEAR(ads.fps, 60, 0.2);
    // With the time scale at 0 a frame contributes no time, so deltaTime loses a tenth per frame.
    // Ten frames leave about 0.35 of it, and fps climbs to roughly 172.
    Time::setTimeScale(0);
    frames(10);
    EXPECT_GT(ads.fps, 150);
}

TEST_F(MediationControllerTest, NetworkNamesMatchExactlyAndAnythingElseIsZero) {
    AdsSequence& ads = start();
    // The blank before UNITYADS and the lower-case spelling both break the match, so these entries
    // become FACEBOOKINTERSTITIAL, whose value is 0. Text that is a number is taken as that value,
    // so "7" becomes 7. No entry is dropped: seven texts give seven networks, and positions in the
    // list stay as given.
    ads.InspectorInterstitialAdsInit({"ADMOBINTERSTITIAL", " UNITYADS", "7", "admobinterstitial", "EMPTY", "INTERSTITIAL_CROSSPROMO", ""},
                                     1);
    EXPECT_EQ(ads.scenesArray[1].interstialScene->interstitialAndVideoDetails,
              (std::vector<I>{I::ADMOBINTERSTITIAL, I::FACEBOOKINTERSTITIAL, static_cast<I>(7), I::FACEBOOKINTERSTITIAL,
                              I::FACEBOOKINTERSTITIAL, I::INTERSTITIAL_CROSSPROMO, I::FACEBOOKINTERSTITIAL}));
    // Setting an interstitial or rewarded list also names the placement after its index: 1 becomes
    // OnSuccess here and 3 becomes onReward below.
    EXPECT_EQ(ads.scenesArray[1].placeholderName, AdsPlacement::OnSuccess);

    // The zero value of this enumeration is UNITYADSREWARDEDVIDEO, so the unknown "x" turns into
    // that network.
    ads.InspectorRewardAdsInit({"FACEBOOKREWARDED", "4", "VUNGLEREWARDED", "x"}, 3);
    EXPECT_EQ(ads.scenesArray[3].rewardedScene->RewardedVideoDetails,
              (std::vector<R>{R::FACEBOOKREWARDED, static_cast<R>(4), R::VUNGLEREWARDED, R::UNITYADSREWARDEDVIDEO}));
    EXPECT_EQ(ads.scenesArray[3].placeholderName, AdsPlacement::onReward);

    ads.scenesArray[4].placeholderName = AdsPlacement::MainMenu;
    // Numbers are not accepted in native lists. AdmobNative has the value 1, yet the text "1"
    // gives FacebookNative, the zero value, just like any unknown name.
    ads.InspectorNativeAdsInit({"AdmobNative", "FacebookNative", "1", "EMPTY"}, 4);
    EXPECT_EQ(ads.scenesArray[4].nativeAdScene->NativeDetails,
              (std::vector<N>{N::AdmobNative, N::FacebookNative, N::FacebookNative, N::FacebookNative}));
    EXPECT_EQ(ads.scenesArray[4].placeholderName, AdsPlacement::MainMenu) << "a native list leaves the placement name";
}

TEST_F(MediationControllerTest, APlacementOutsideTheRecordsIsRefusedAndChangesNothing) {
    AdsSequence& ads = start();
    // The valid placements are 0 to 4, so -1 and 5 are the nearest indexes on either side.
    for (int index : {-1, 5}) EXPECT_THROW(ads.InspectorInterstitialAdsInit({"UNITYADS"}, index), std::out_of_range);
    for (const AdScene& scene : ads.scenesArray) EXPECT_FALSE(scene.interstialScene->interstitialAndVideoDetails);
}

TEST_F(MediationControllerTest, HandedOverIdsAreCachedAllTwentyAndStartTheSixNetworksInOrder) {
    AdsSequence& ads = start();
    // This value is set beforehand so that a copy of entry 9 into the field would show: the list
    // carries "fb-native" there.
    ads.AdIdList.FacebookNativeId = "from-content";
    ads.AdsIdsInit(fullIds());
    frame();
    for (int n = 0; n < 20; ++n) EXPECT_TRUE(Prefs::hasKey(adidsCacheKey(n))) << n;
    EXPECT_EQ(Prefs::getString("ID_2"), "am-banner");
    EXPECT_EQ(Prefs::getString("ID_9"), "fb-native");
    // The default "absent" tells a stored empty text from a missing key: getting "" back proves
    // that the empty entry was written.
    EXPECT_EQ(Prefs::getString("ID_19", "absent"), "");
    EXPECT_EQ(ads.AdIdList.AdmobAppID, "am-app");
    EXPECT_EQ(ads.AdIdList.AdmobBannerAdUnitID, "am-banner");
    EXPECT_EQ(ads.AdIdList.FacebookNativeId, "from-content") << "entries 9 and 10 are cached only";
    EXPECT_EQ(ads.AdIdList.FacebookBannerId, "");

    // Unity Ads is started once for both of its formats, so it has one init record here but two
    // loaded records below, for video and rewardedVideo.
    const std::vector<AdRecord> inits{{"admob", "interstitial", "init", "am-inter"},    {"admob", "rewarded", "init", "am-reward"},
                                      {"unityads", "video", "init", "unity-game"},      {"applovin", "interstitial", "init", "al-key"},
                                      {"facebook", "interstitial", "init", "fb-inter"}, {"facebook", "rewarded", "init", "fb-reward"}};
    EXPECT_EQ(adsWith("init"), inits);
    for (const AdRecord& r : adTrace) EXPECT_NE(r.kind, "banner") << "the banner is created only when one is requested";

    // Loads are answered after a delay, and 0.6 s is long enough for all of them under the default
    // settings.
    run(0.6);
    const std::vector<AdRecord> loaded{
        {"admob", "interstitial", "loaded", "am-inter"},  {"admob", "rewarded", "loaded", "am-reward"},
        {"unityads", "video", "loaded", "video"},         {"unityads", "rewarded", "loaded", "rewardedVideo"},
        {"applovin", "interstitial", "loaded", "al-key"}, {"facebook", "interstitial", "loaded", "fb-inter"},
        {"facebook", "rewarded", "loaded", "fb-reward"}};
    EXPECT_EQ(adsWith("loaded"), loaded);
}

TEST_F(MediationControllerTest, EmptyIdsInitialiseNothingAndAShortListIsRefused) {
    AdsSequence& ads = start();
    // Only entry 5, the Unity Ads id, has text. The networks whose ids are empty are skipped
    // without holding up the one that has an id.
    ads.AdsIdsInit(idList({"", "", "", "", "", "unity-game"}));
    EXPECT_EQ(adsWith("init"), (std::vector<AdRecord>{{"unityads", "video", "init", "unity-game"}}));

    // The call above cached its own entries, so the cache is emptied first. Otherwise ID_0 would
    // exist whether or not the short list had been refused before its first write.
    Prefs::deleteAll();
    EXPECT_THROW(ads.AdsIdsInit(AdIdList20(16, std::string("x"))), std::invalid_argument);
    EXPECT_FALSE(Prefs::hasKey("ID_0"));
    EXPECT_EQ(ads.AdIdList.ApplovinID, "");
}

/// An AppLovin SDK whose initialisation fails.
struct FailingAppLovin : AppLovin {
    void setSdkKey(const std::string&) override {}
    // AppLovin comes fourth among the six initialisations, so throwing here lets three networks
    // start before it and keeps the two Facebook ones after it from being reached.
    void initializeSdk() override { throw std::runtime_error("AppLovin SDK failed to start"); }
    void setUnityAdListener(const std::string&) override {}
    void preloadInterstitial() override {}
    bool hasPreloadedInterstitial() const override { return false; }
    void showInterstitial() override {}
};

TEST_F(MediationControllerTest, AFailingInitialisationLeavesTheLaterNetworksUninitialised) {
    AdsSequence& ads = start();
    // The working service is remembered so that it can be put back. The replacement is a local
    // object that ends with the test body, and the context must not keep a pointer to it beyond
    // that.
    AppLovin* sandbox = &AppLovin::current();
    FailingAppLovin failing;
    Context::current().provide<AppLovin>(&failing);
    EXPECT_THROW(ads.AdsIdsInit(fullIds()), std::runtime_error);
    Context::current().provide<AppLovin>(sandbox);
    // The exception passes out of AdsIdsInit and nothing is rolled back: the networks that were
    // started before it stay started.
    EXPECT_EQ(adsWith("init"),
              (std::vector<AdRecord>{{"admob", "interstitial", "init", "am-inter"},
                                     {"admob", "rewarded", "init", "am-reward"},
                                     {"unityads", "video", "init", "unity-game"}}));
    EXPECT_EQ(Prefs::getString("ID_7"), "fb-inter") << "the ids were cached before the networks started";
}

TEST_F(MediationControllerTest, TheFallbackReadsBackOnlyTheFifteenListedIdsAndWritesNone) {
    AdsSequence& ads = start();
    for (int n = 0; n < 20; ++n) Prefs::setString(adidsCacheKey(n), "cached-" + std::to_string(n));
    frame();
    // The twenty writes made by the test itself are cleared from the record, so that whatever
    // prefWrites holds afterwards came from the fallback.
    prefWrites.clear();
    ads.AdIdList.FacebookBannerId = "from-content";
    ads.AdsIdsInit_withoutNet();
    frame();

    // Entries 9, 10 and 17 to 19 are left out of the read. For the others, adidsLayout() gives the
    // AdIdList field that belongs to each cache number.
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16}) {
        const auto field = adidsLayout()[static_cast<std::size_t>(n)].field;
        EXPECT_EQ(ads.AdIdList.*field, "cached-" + std::to_string(n)) << n;
    }
    // Entry 10 was cached as "cached-10", so the untouched field shows that the fallback does not
    // read that entry.
    EXPECT_EQ(ads.AdIdList.FacebookBannerId, "from-content");
    EXPECT_EQ(ads.AdIdList.FacebookNativeId, "");
    EXPECT_TRUE(prefWrites.empty()) << "nothing is written back to the cache";
    EXPECT_TRUE(logged("AdmobInit"));
    EXPECT_EQ(adsWith("init").size(), 6u);
    EXPECT_EQ(adsWith("init").front(), (AdRecord{"admob", "interstitial", "init", "cached-0"}));
}

TEST_F(MediationControllerTest, TheFallbackOfADeviceWithoutCacheStartsNoNetwork) {
    AdsSequence& ads = start();
    // With an empty cache the ids stay empty, and an empty id starts no network.
    ads.AdsIdsInit_withoutNet();
    frame();
    EXPECT_TRUE(adsWith("init").empty());
}

TEST_F(MediationControllerTest, TheFallbackListsAreRandomForEveryPlacementAndFixedForRewards) {
    AdsSequence& ads = start();
    // The seed makes the draws repeatable, but the checks below hold for any seed because they
    // test counts and ranges, not particular networks.
    Random::seed(7);
    ads.InspectorInterstitialAdsInit_Withoutnet();
    ads.InspectorRewardAdsInit_Withoutnet();
    ads.InspectorNativeAdsInit_Withoutnet();
    // Each draw logs the name of the drawn network. Five placements with four entries each make 20
    // lines, all named by the values 0 to 4, so INTERSTITIAL_CROSSPROMO, which is 6, is not drawn.
    int drawnNames = 0;
    for (const auto& line : infos)
        for (int v = 0; v <= 4; ++v) drawnNames += line == enumeratorText(myInterstitialAdsMediationNames, v);
    EXPECT_EQ(drawnNames, 20);
    for (const AdScene& scene : ads.scenesArray) {
        ASSERT_TRUE(scene.interstialScene->interstitialAndVideoDetails);
        const auto& list = *scene.interstialScene->interstitialAndVideoDetails;
        ASSERT_EQ(list.size(), 4u) << "placement 3 gets a random interstitial list as well";
        for (I entry : list) EXPECT_TRUE(static_cast<int>(entry) >= 0 && static_cast<int>(entry) <= 4);
        // Unlike InspectorInterstitialAdsInit, the fallback leaves the placement names as they
        // were.
        EXPECT_EQ(scene.placeholderName, AdsPlacement::MainMenu);
    }
    EXPECT_EQ(ads.scenesArray[3].rewardedScene->RewardedVideoDetails,
              (std::vector<R>{R::UNITYADSREWARDEDVIDEO, R::ADMOBREWARDEDVIDEO, R::FACEBOOKREWARDED, R::VUNGLEREWARDED}));
    EXPECT_EQ(ads.scenesArray[3].nativeAdScene->NativeDetails, (std::vector<N>{N::FacebookNative, N::AdmobNative}));
    EXPECT_FALSE(ads.scenesArray[0].rewardedScene->RewardedVideoDetails);
}

TEST_F(MediationControllerTest, TheApiLimitTakesOnlyWholeNumbersAndTheBannerLayoutIsKeptAsGiven) {
    AdsSequence& ads = start();
    // A leading blank is accepted. Text that is not a number, such as "thirty" below, leaves the
    // previous limit in force.
    ads.ApiLevel(" 31");
    EXPECT_EQ(ads.apiLevelXml, 31);
    EXPECT_TRUE(logged("31"));
    ads.ApiLevel("thirty");
    EXPECT_EQ(ads.apiLevelXml, 31);

    ads.bannerData({"320", "50"});
    EXPECT_EQ(ads.BannerValus, (std::vector<std::string>{"320", "50"}));
    // Both lengths are stored unchanged. The third entry, 12 here, is logged, while a list of two
    // is accepted although it has none.
    ads.bannerData({"320", "50", "12", "40"});
    EXPECT_TRUE(logged("12"));
}

TEST_F(MediationControllerTest, ASecondControllerInALaterSceneRemovesItselfAndTheFirstKeepsItsState) {
    AdsSequence& first = start();
    first.AdsIdsInit(fullIds());
    first.InspectorInterstitialAdsInit({"UNITYADS", "ADMOBINTERSTITIAL"}, 1);
    // These values differ from the initial -1, so a reset by the second controller would be
    // noticed.
    first.Sub_scene[1] = 1;
    first.sceneNumb[1] = 1;
    // The address is compared after the scene change: the same pointer means that the adapters
    // were not made again.
    AdmobInit* adapter = first.admob.get();

    runtime->engine().loadScene("MainMenu");
    frames(3);
    ASSERT_EQ(runtime->engine().activeScene()->name(), "MainMenu");
    auto controllers = runtime->engine().findObjectsOfType<AdsSequence>();
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_EQ(controllers[0], &first);
    EXPECT_EQ(AdsSequence::instance.get(), &first);
    EXPECT_EQ(first.admob.get(), adapter);
    EXPECT_FALSE(first.Test_Ads) << "the copy's designer values do not reach the first";
    EXPECT_EQ(first.Sub_scene[1], 1);
    EXPECT_EQ(first.scenesArray[1].interstialScene->interstitialAndVideoDetails, (std::vector<I>{I::UNITYADS, I::ADMOBINTERSTITIAL}));
    EXPECT_EQ(first.AdIdList.UnityadsAppID, "unity-game");
    EXPECT_EQ(loggedCount("Start"), 1) << "the copy went while its scene woke, before its OnBegin";
}

}  // namespace
}  // namespace talon::test
