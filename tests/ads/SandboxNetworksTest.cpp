// The sandbox ad networks: fill, delays, the cover over the game, scenario changes and bad input.
#include "ads/AdmobInit.h"
#include "ads/AdmobrewardedInit.h"
#include "platform/core/ContentError.h"
#include "platform/sandbox/ads/SandboxAdWorld.h"
#include "platform/sandbox/ads/SandboxFill.h"
#include "platform/services/ads/AdMob.h"
#include "tests/ads/AdsFixture.h"

#include <thread>

namespace talon::test {
namespace {

// Steers the simulated ad networks through settings and scenario changes, and checks the fill, the
// timing and the callbacks that result. Two plain tests build a fill pattern and an ad world by
// hand; the fixture's tests start a game, request ads and call run() so that delayed events can
// arrive. Outcomes are read from the ad trace, the log and the networks' current behaviour. Fill
// patterns and the trace carry on from one request to the next, so the order of requests in a test
// matters.
class SandboxNetworksTest : public AdsTest {};

TEST(SandboxFillTest, PatternsRepeatAndOtherTextsAreRefused) {
    auto fill = SandboxFill::parse("yyn");
    ASSERT_TRUE(fill);
    std::vector<bool> drawn;
    // Seven draws pass the end of the three-letter pattern twice: draws 4 and 7 are its first
    // letter again, so both fill.
    for (int i = 0; i < 7; ++i) drawn.push_back(fill->next());
    EXPECT_EQ(drawn, (std::vector<bool>{true, true, false, true, true, false, true}));
    EXPECT_FALSE(SandboxFill::parse("never")->next());
    EXPECT_TRUE(SandboxFill::parse("always")->next());
    for (const char* bad : {"", "sometimes", "yNy", "y n"}) EXPECT_FALSE(SandboxFill::parse(bad)) << bad;
}

TEST(SandboxSettingsTest, ABadNetworkSettingNamesItsPlace) {
    Clock clock;
    // This is a copy, so the edits below do not reach the defaults.
    nlohmann::json settings = Settings::defaults()["ads_sandbox"];
    settings["unityads"]["rewarded"] = "sometimes";
    try {
        SandboxAdWorld world(settings, "settings: /ads_sandbox", clock);
        FAIL() << "a bad setting was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "settings: /ads_sandbox/unityads/rewarded: expected \"finished\" or \"skipped\", got \"sometimes\"");
    }
    // The first bad value is replaced, leaving the negative delay as the one reason for the second
    // exception.
    settings["unityads"]["rewarded"] = "skipped";
    settings["admob"]["load_delay_s"] = -1;
    EXPECT_THROW(SandboxAdWorld(settings, "settings: /ads_sandbox", clock), ContentError);
}

TEST_F(SandboxNetworksTest, LoadsCompleteAfterTheDelayWithTheConfiguredFill) {
    AdsSequence& ads = start("Startup", {{"ads_sandbox", {{"admob", {{"fill", "yn"}, {"load_delay_s", 1.0}}}}}});
    ads.admob->RequestInterstitial("am-inter");
    // 0.9 s stays just short of the 1 s delay, and the next 0.2 s carries the total to 1.1 s. The
    // pattern "yn" then fills the first request, fails the second and starts over for the third,
    // which makes two loads in the whole trace.
    run(0.9);
    EXPECT_TRUE(adsWith("loaded").empty());
    run(0.2);
    EXPECT_EQ(adsWith("loaded").size(), 1u);
    ads.admob->RequestInterstitial("am-inter");
    run(1.1);
    EXPECT_EQ(adsWith("failed"), (std::vector<AdRecord>{{"admob", "interstitial", "failed", "am-inter"}}));
    ads.admob->RequestInterstitial("am-inter");
    run(1.1);
    EXPECT_EQ(adsWith("loaded").size(), 2u);
}

TEST_F(SandboxNetworksTest, AFullScreenAdHoldsTheGamesFramesUntilItCloses) {
    AdsSequence& ads = start("Startup", {{"ads_sandbox", {{"admob", {{"show_s", 2.0}}}}}});
    ads.admob->RequestInterstitial("am-inter");
    run(0.6);
    const auto framesBefore = runtime->engine().clock().frameCount;
    ASSERT_TRUE(ads.admob->ShowAdmob());
    EXPECT_TRUE(world().covering());
    EXPECT_EQ(narration, (std::vector<std::string>{"Ad shown: admob interstitial"}));
    // Half of the 2 s on screen. The later 1.1 s brings the total to 2.1 s, just past the end of
    // the ad.
    run(1.0);
    EXPECT_EQ(runtime->engine().clock().frameCount, framesBefore) << "no game frame runs under the ad";
    EXPECT_FALSE(logged("HandleInterstitialOpened event received")) << "callbacks wait for the game";
    run(1.1);
    EXPECT_FALSE(world().covering());
    EXPECT_GT(runtime->engine().clock().frameCount, framesBefore);
    EXPECT_TRUE(logged("HandleInterstitialOpened event received"));
    EXPECT_TRUE(logged("HandleInterstitialClosed event received"));
    // The final "load" is the request for the next ad made once this one closes. Its "loaded" is
    // absent because only about 0.1 s is left after the closing.
    const std::vector<std::string> actions{"init", "load", "loaded", "show", "closed", "load"};
    std::vector<std::string> seen;
    for (const auto& r : adTrace) seen.push_back(r.action);
    EXPECT_EQ(seen, actions);
}

TEST_F(SandboxNetworksTest, AScenarioStepChangesTheNetworksFromNowOn) {
    AdsSequence& ads = start();
    world().applyChange({{"admob", {{"fill", "never"}}}}, "/steps/2/ads");
    ads.admob->RequestInterstitial("am-inter");
    run(0.6);
    EXPECT_EQ(adsWith("failed").size(), 1u);
    EXPECT_TRUE(world().behaviour("facebook").fill.text() == "always");
}

TEST_F(SandboxNetworksTest, ABadScenarioStepNamesItsPlaceAndChangesNothing) {
    start();
    // The first two cases put a valid admob fill beside the bad entry. If a change were applied
    // piece by piece, "never" would stay behind and the check of admob's fill after the loop would
    // fail.
    const std::vector<std::pair<nlohmann::json, std::string>> cases{
        {{{"admob", {{"fill", "never"}}}, {"mopub", {{"fill", "never"}}}},
         "/steps/4/ads/mopub: unknown ad network (admob, facebook, unityads or applovin)"},
        {{{"admob", {{"fill", "never"}, {"show_s", "long"}}}}, "/steps/4/ads/admob/show_s: expected seconds from 0 to 86400, got \"long\""},
        {{{"facebook", {{"volume", 1}}}},
         "/steps/4/ads/facebook/volume: unknown key of an ad network (fill, load_delay_s, show_s or rewarded)"},
        {{{"applovin", "never"}},
         "/steps/4/ads/applovin: expected an object of \"fill\", \"load_delay_s\", \"show_s\" and \"rewarded\", got \"never\""}};
    for (const auto& [change, message] : cases) {
        try {
            world().applyChange(change, "/steps/4/ads");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << change.dump();
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    EXPECT_EQ(world().behaviour("admob").fill.text(), "always");
    EXPECT_DOUBLE_EQ(world().behaviour("admob").showSeconds, 3.0);
}

TEST_F(SandboxNetworksTest, CallbacksReachTheGameOnTheMainThread) {
    start();
    const auto mainThread = std::this_thread::get_id();
    // A default-constructed id belongs to no thread, so the comparison also fails if the callback
    // never comes.
    std::thread::id callbackThread;
    auto ad = AdMob::current().createRewarded("am-reward");
    ad->events().loaded = [&] { callbackThread = std::this_thread::get_id(); };
    ad->loadAd({});
    run(0.6);
    EXPECT_EQ(callbackThread, mainThread);
}

TEST_F(SandboxNetworksTest, ARewardedVideoTheGameLetGoOfStillPaysWhileItPlays) {
    AdsSequence& ads = start();
    int rewards = 0;
    ads.admobrewarded->initialize("am-reward");
    run(0.6);
    ads.admobrewarded->rewarded->events().userEarnedReward = [&] { ++rewards; };
    ads.admobrewarded->rewarded->show();
    // The game drops its reference while the video is on screen, so the reward has to come from
    // what the sandbox itself still holds. The 3.1 s that follow outlast the default 3 s of
    // showing.
    ads.admobrewarded->rewarded.reset();
    run(3.1);
    EXPECT_EQ(rewards, 1);
}

}  // namespace
}  // namespace talon::test
