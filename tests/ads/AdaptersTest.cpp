// The network adapters over the sandbox networks: test ads, loads, shows, availability and the
// rewarded-completion event.
#include "ads/AdTestIds.h"
#include "ads/AdmobBanner.h"
#include "ads/AdmobInit.h"
#include "ads/AdmobrewardedInit.h"
#include "ads/ApplovinInit.h"
#include "ads/FacebookInit.h"
#include "ads/FacebookReward.h"
#include "ads/RewardedCompletion.h"
#include "ads/UnityInit.h"
#include "ads/VungleRewarded_Ads.h"
#include "ads/Vungle_Ads.h"
#include "ads/adAvailable.h"
#include "platform/sandbox/ads/SandboxAdMob.h"
#include "platform/sandbox/ads/SandboxAdMobBanner.h"
#include "platform/sandbox/ads/SandboxUnityAds.h"
#include "tests/ads/AdsFixture.h"

#include <stdexcept>

namespace talon::test {
namespace {

// Adds a count of rewarded completions to the ads fixture. The tests move time by hand: run(0.6)
// is long enough for a sandbox load to answer, and run(3.1) for a shown ad to finish and close.
class AdaptersTest : public AdsTest {
protected:
    /// Starts the controller and counts rewarded completions.
    AdsSequence& startCounting(const nlohmann::json& settings = nlohmann::json::object()) {
        AdsSequence& ads = start("Startup", settings);
        // The callback captures the fixture, so the subscription must not outlive the test.
        subscription = RewardedCompletion::subscribe([this] { ++completions; });
        return ads;
    }
    void TearDown() override {
        // Unsubscribes before the base tears down, so nothing that happens during the teardown can
        // reach the counter.
        RewardedCompletion::unsubscribe(subscription);
        AdsTest::TearDown();
    }
    int completions = 0;
    RewardedCompletion::SubscriptionId subscription = 0;
};

TEST_F(AdaptersTest, TestAdsUseThePublishedUnitsButTheFirstRewardedLoadUsesTheConfiguredOne) {
    AdsSequence& ads = startCounting();
    ads.Test_Ads = true;
    ads.AdsIdsInit(fullIds());
    EXPECT_TRUE(logged("Admob interstial Test_Ads"));
    EXPECT_TRUE(logged("Unity Test_Ads"));
    auto inits = adsWith("init");
    ASSERT_EQ(inits.size(), 6u);
    EXPECT_EQ(inits[0], (AdRecord{"admob", "interstitial", "init", AdTestIds::admobInterstitial}));
    // With test ads on, this first rewarded load still carries the configured unit; the published
    // one appears only with the Loadreward call below.
    EXPECT_EQ(inits[1], (AdRecord{"admob", "rewarded", "init", "am-reward"}));
    EXPECT_EQ(inits[4], (AdRecord{"facebook", "interstitial", "init", AdTestIds::facebookInterstitial}));
    EXPECT_EQ(inits[5], (AdRecord{"facebook", "rewarded", "init", AdTestIds::facebookRewarded}));
    EXPECT_TRUE(AdSandbox::current()->unityAds().testMode());
    EXPECT_EQ(AdSandbox::current()->unityAds().metaData("gdpr", "consent"), "true");

    // Emptied so that the comparison below sees only what Loadreward itself causes.
    adTrace.clear();
    ads.admobrewarded->Loadreward();
    EXPECT_TRUE(logged("Admob Rewarded Test_Ads"));
    EXPECT_EQ(adsWith("init"), (std::vector<AdRecord>{{"admob", "rewarded", "init", AdTestIds::admobRewarded}}));
    // The status reads "called" from the request until the network answers, and only then "Loaded"
    // or "Failed".
    EXPECT_EQ(adAvailable::AdmobRewardLoaded, "called");
    run(0.6);
    EXPECT_EQ(adAvailable::AdmobRewardLoaded, "Loaded");
}

// Counts loads across one full show: one from initialize, a second after closing, and a third from
// the show refused while that second load is still pending.
TEST_F(AdaptersTest, AdmobRequestsCarryTheKeywordAndAClosedInterstitialLoadsAgain) {
    AdsSequence& ads = startCounting();
    ads.admob->initialize("am-inter");
    run(0.6);
    EXPECT_TRUE(logged("HandleInterstitialLoaded event received"));
    ASSERT_TRUE(ads.admob->ShowAdmob());
    run(3.1);
    EXPECT_TRUE(logged("HandleInterstitialOpened event received"));
    EXPECT_TRUE(logged("HandleInterstitialClosed event received"));
    EXPECT_EQ(adsWith("load").size(), 2u) << "loaded once, and again after closing";
    EXPECT_FALSE(ads.admob->ShowAdmob()) << "the reload is still on its way";
    EXPECT_EQ(adsWith("load").size(), 3u);
    EXPECT_EQ(completions, 0);
}

// With fill set to never, every load fails, which brings out the error path of both the
// interstitial and the rewarded adapter.
TEST_F(AdaptersTest, AFailedAdmobLoadLogsTheNetworksMessage) {
    AdsSequence& ads = startCounting({{"ads_sandbox", {{"admob", {{"fill", "never"}}}}}});
    ads.admob->RequestInterstitial("am-inter");
    ads.admobrewarded->initialize("am-reward");
    run(0.6);
    EXPECT_TRUE(logged("HandleInterstitialFailedToLoad event received with message: No fill"));
    EXPECT_TRUE(logged("HandlerewardedFailedToLoad event received with message: No fill"));
    EXPECT_EQ(adAvailable::AdmobRewardLoaded, "Failed");
    ads.admobrewarded->Loadreward();
    // A new request replaces the earlier "Failed" at once, so an old failure does not stick while
    // the next load is under way.
    EXPECT_EQ(adAvailable::AdmobRewardLoaded, "called");
    run(0.6);
    EXPECT_EQ(adAvailable::AdmobRewardLoaded, "Failed");
}

// No adapter has been given an id here. The rewarded statuses already read "Failed" before
// anything was requested, so a caller can treat "never asked" and "asked in vain" alike.
TEST_F(AdaptersTest, AShowWithNothingLoadedReturnsFalseAndPutsNothingOnScreen) {
    AdsSequence& ads = startCounting();
    EXPECT_EQ(adAvailable::UnityRewardLoaded, "Failed");
    EXPECT_EQ(adAvailable::AdmobRewardLoaded, "Failed");
    EXPECT_EQ(adAvailable::FbRewardLoaded, "Failed");
    EXPECT_EQ(adAvailable::VungleRewardLoaded, "Failed");
    EXPECT_FALSE(ads.admob->ShowAdmob());
    EXPECT_FALSE(ads.unity->Show());
    EXPECT_FALSE(ads.unity->ShowRewardedAd("rewardedVideo"));
    EXPECT_FALSE(ads.applovin->ShowInterstitial());
    EXPECT_FALSE(ads.admobrewarded->ShowAdmob());
    EXPECT_FALSE(ads.fbRewarded->ShowReward());
    EXPECT_FALSE(world().covering());
    EXPECT_TRUE(adsWith("show").empty());
    // The AdMob and Facebook adapters start a load as they refuse; AdMob refuses a load without a unit.
    run(0.6);
    EXPECT_EQ(adsWith("failed"), (std::vector<AdRecord>{{"admob", "rewarded", "failed", ""}, {"facebook", "rewarded", "failed", ""}}));
}

TEST_F(AdaptersTest, TheFacebookInterstitialRefusesBeforeItsFirstLoadAndShowsOnlyWhatHasLoaded) {
    AdsSequence& ads = startCounting();
    ads.fb->Init_Fb("fb-inter");
    EXPECT_FALSE(ads.fb->ShowInterstitial());
    // Init_Fb started the first of these loads.
    EXPECT_EQ(adsWith("load").size(), 2u) << "the refused show starts a load";
    run(0.6);
    EXPECT_TRUE(ads.fb->isLoaded);
    EXPECT_TRUE(ads.fb->ShowInterstitial());
    EXPECT_TRUE(logged("2"));
    run(3.1);
    EXPECT_TRUE(logged("show"));
    // The impression started the next interstitial; while it loads nothing can be shown.
    EXPECT_TRUE(ads.fb->isLoaded);
    // isLoaded has stayed true since the first load, so it cannot be the reason for this refusal;
    // whether a show succeeds depends on the interstitial now loading.
    EXPECT_FALSE(ads.fb->ShowInterstitial());
    EXPECT_FALSE(world().covering());
    run(0.6);
    EXPECT_TRUE(ads.fb->ShowInterstitial());
    // Init_Fb, the first refused show and the impression each started an interstitial, which
    // matches the three. The last show has had no time to run yet.
    EXPECT_EQ(AdSandbox::current()->audienceNetwork().initializations(), 3);
}

TEST_F(AdaptersTest, TheFacebookRewardedVideoLoadsOnceAndPaysOnCompletion) {
    AdsSequence& ads = startCounting();
    ads.fbRewarded->initialize("fb-reward");
    ads.fbRewarded->Loadreward();
    EXPECT_EQ(adAvailable::FbRewardLoaded, "called");
    run(0.6);
    EXPECT_EQ(adAvailable::FbRewardLoaded, "Loaded");
    // Cleared so that the single init checked at the end cannot be the one made by initialize.
    adTrace.clear();
    ads.fbRewarded->Loadreward();
    EXPECT_TRUE(adsWith("load").empty()) << "no load once a video has loaded";
    ASSERT_TRUE(ads.fbRewarded->ShowReward());
    run(3.1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(adsWith("init").size(), 1u) << "the impression started the next video";
}

// Switches the sandbox outcome halfway through, so one controller sees a skipped video, a finished
// one and a plain interstitial in turn. The count must go 0, 1, 1.
TEST_F(AdaptersTest, ASkippedUnityVideoPaysNothingAndAWatchedOnePaysOnce) {
    AdsSequence& ads = startCounting({{"ads_sandbox", {{"unityads", {{"rewarded", "skipped"}}}}}});
    ads.unity->initialize("unity-game");
    ads.unity->Loadreward();
    // Unlike the AdMob and Facebook adapters, Loadreward answers here at once with the present
    // state, never "called". It therefore has to be asked again after the wait.
    EXPECT_EQ(adAvailable::UnityRewardLoaded, "Failed");
    run(0.6);
    ads.unity->Loadreward();
    EXPECT_EQ(adAvailable::UnityRewardLoaded, "Loaded") << "before a rewarded request, the default placement answers";
    ASSERT_TRUE(ads.unity->ShowRewardedAd("rewardedVideo"));
    EXPECT_EQ(ads.unity->Zone, "rewardedVideo");
    run(3.1);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(adsWith("reward").empty());

    // Changes the outcome in the running sandbox; the controller and its adapters are not started
    // again.
    world().applyChange({{"unityads", {{"rewarded", "finished"}}}}, "/steps/0/ads");
    run(0.6);
    ASSERT_TRUE(ads.unity->ShowRewardedAd("rewardedVideo"));
    run(3.1);
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(ads.unity->Show());
    run(3.1);
    EXPECT_EQ(completions, 1) << "an interstitial video pays nothing";
}

// No load is requested between the two shows, so the second works only because the adapter loads
// ahead by itself. The first video must still pay although its successor has already taken its
// place.
TEST_F(AdaptersTest, TwoAdmobRewardedVideosPayOneCompletionEach) {
    AdsSequence& ads = startCounting();
    ads.admobrewarded->initialize("am-reward");
    run(0.6);
    ASSERT_TRUE(ads.admobrewarded->ShowAdmob());
    run(3.1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(logged("HandlerewardedOpened event received"));
    EXPECT_TRUE(logged("HandlerewardedClosed event received"));
    // The opening callback already loaded the next one, replacing the video that was playing.
    run(0.6);
    ASSERT_TRUE(ads.admobrewarded->ShowAdmob());
    run(3.1);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(adsWith("reward").size(), 2u);
}

// The preload made by initialize is used up by one show. The second show is refused even after the
// first ad has run its full time, so a caller gets one AppLovin interstitial per initialisation.
TEST_F(AdaptersTest, AppLovinPreloadsOnceAtInitialisation) {
    AdsSequence& ads = startCounting();
    ads.applovin->initialize("al-key");
    EXPECT_EQ(AdSandbox::current()->appLovin().listener(), "AdsManager");
    run(0.6);
    ASSERT_TRUE(ads.applovin->ShowInterstitial());
    run(3.1);
    EXPECT_FALSE(ads.applovin->ShowInterstitial()) << "no further preload";
}

TEST_F(AdaptersTest, BannersTakeTheConfiguredLayoutAndTheTestUnitOnlyWithoutOne) {
    AdsSequence& ads = startCounting();
    ads.Test_Ads = true;
    // The four texts are width, height, x and y. The blanks around 60 and 10 are deliberate: they
    // must not make the layout fail. This banner keeps its configured unit even though test ads
    // are on.
    ads.admobBanner->RequestBanner("am-banner", std::vector<std::string>{"320", " 60", "10 ", "20"});
    // Without a layout, the test unit is used along with a default place and size, checked below
    // as x 30 and height 50.
    ads.admobBanner->RequestBanner("am-banner", std::nullopt);
    ads.admobBanner->RequestBannerLoding("am-banner");
    // A copy of the list, so index 0 still means the first banner after the sandbox's own list has
    // shrunk to one.
    auto banners = AdSandbox::current()->admob().banners();
    ASSERT_EQ(banners.size(), 3u);
    EXPECT_EQ(banners[0]->slot().unit(), "am-banner");
    EXPECT_EQ(banners[0]->size().width, 320);
    EXPECT_EQ(banners[0]->position().y, 20);
    EXPECT_EQ(banners[1]->slot().unit(), AdTestIds::admobBanner);
    EXPECT_EQ(banners[1]->position().x, 30);
    EXPECT_EQ(banners[1]->size().height, 50);
    EXPECT_TRUE(banners[2]->position().top);
    EXPECT_TRUE(banners[2]->size().smart);
    EXPECT_TRUE(logged("Admob banner Test_Ads"));

    // The first layout has a word where x belongs, the second has two entries instead of four.
    // Both must throw before a banner is created, which the unchanged count of three confirms.
    EXPECT_THROW(ads.admobBanner->RequestBanner("am-banner", std::vector<std::string>{"320", "60", "x", "20"}), std::invalid_argument);
    EXPECT_THROW(ads.admobBanner->RequestBanner("am-banner", std::vector<std::string>{"320", "60"}), std::invalid_argument);
    EXPECT_EQ(AdSandbox::current()->admob().banners().size(), 3u) << "no banner for a bad layout";

    run(0.6);
    EXPECT_FALSE(world().covering()) << "banners do not cover the game";
    ads.admobBanner->DestroyBanner();
    ads.admobBanner->DestroyBanner();
    EXPECT_EQ(loggedCount("destroyed"), 2);
    // The two closed are the test banner and the one from RequestBannerLoding, which also kept its
    // configured unit. The very first banner was replaced by the second request without being
    // closed.
    EXPECT_EQ(adsWith("closed"),
              (std::vector<AdRecord>{{"admob", "banner", "closed", AdTestIds::admobBanner}, {"admob", "banner", "closed", "am-banner"}}))
        << "the replaced positioned banner stays on screen";
    EXPECT_TRUE(banners[0]->slot().onScreen());
    EXPECT_EQ(AdSandbox::current()->admob().banners().size(), 1u);
}

TEST_F(AdaptersTest, TheVungleAdaptersTakeTheirIdsFromTheSettings) {
    AdsSequence& ads = startCounting();
    EXPECT_EQ(ads.vungle_init->appID, "0123456789abcdef01234567");
    EXPECT_EQ(ads.vungle_init->placementID1, "DEFAULT-1234567");
    EXPECT_EQ(ads.vungle_reward->placementID2, "REWARDED-7654321");
    EXPECT_EQ(ads.vungle_reward->placementID, "");
    // Calling init changes nothing that can be seen: the adapter stays uninitialised and no
    // network records an event.
    ads.vungle_init->init("id", "placement");
    EXPECT_FALSE(ads.vungle_init->adInited);
    EXPECT_TRUE(adTrace.empty());
}

// Destroys the adapter while its video is on screen. The same show pays one completion when the
// adapter survives; here the sandbox still plays the video to its end and clears the screen, but
// pays nothing and raises no error.
TEST_F(AdaptersTest, CallbacksOfAnAdapterThatIsGoneAreDropped) {
    AdsSequence& ads = startCounting();
    ads.admobrewarded->initialize("am-reward");
    run(0.6);
    ASSERT_TRUE(ads.admobrewarded->ShowAdmob());
    ads.admobrewarded.reset();
    run(3.1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(world().covering());
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace talon::test
