// Showing ads: the interstitial rotation and what each entry tries, the frame-rate and API-level
// gates, rewarded requests and the completion event, banners and the rewarded reload.
#include "ads/adAvailable.h"
#include "tests/ads/ConfigFixture.h"

namespace talon::test {
namespace {

using nlohmann::json;

// Sends show requests to an AdsSequence and judges them by two logs, infos for the attempt lines
// and adTrace for what the networks did. A test configures through ready(), notes the current
// length of a log, makes its request and then reads only what was appended after that mark. The
// mark has to come after ready(), because configuring writes init records of its own. Time passes
// only through run(), so whatever a network finishes later, such as a load or a reward, needs a
// run() before it is checked.
class ShowingAdsTest : public ConfigTest {
protected:
    /// Configured from the full record, every network loaded.
    AdsSequence& ready(const json& settings = json::object(), Attributes record = {}) {
        // An empty record stands for the full one, so this helper cannot configure from a record
        // without attributes.
        AdsSequence& ads = configure(document({record.empty() ? fullRecord() : record}), settings);
        run(1);
        return ads;
    }
    /// The attempt log lines ("3" AdMob, "5" Vungle, "6" cross-promotion) written since `from`.
    std::vector<std::string> attemptsSince(std::size_t from) const {
        std::vector<std::string> out;
        // Lines are compared whole, so a longer log line that merely contains one of these digits
        // is not taken for an attempt.
        for (std::size_t i = from; i < infos.size(); ++i)
            if (infos[i] == "3" || infos[i] == "5" || infos[i] == "6") out.push_back(infos[i]);
        return out;
    }
    std::vector<AdRecord> showsSince(std::size_t from) const {
        std::vector<AdRecord> out;
        for (std::size_t i = from; i < adTrace.size(); ++i)
            if (adTrace[i].action == "show") out.push_back(adTrace[i]);
        return out;
    }
};

TEST_F(ShowingAdsTest, InterstitialsRotateThroughThePlacementsSequence) {
    const std::vector<std::string> admobVunglePromo{"ADMOBINTERSTITIAL", "VUNGLEINTERSTITIAL", "INTERSTITIAL_CROSSPROMO"};
    struct Case {
        const char* what;
        std::vector<std::string> sequence;
        bool admobFills, promoCached;
        // An inner list ends at the first entry that shows, or at the end of the sequence when
        // none does. In the third case the first request tries 5, which fails, and 3, which shows.
        // The second request starts behind it at 6, fails there and does not wrap round to 5.
        std::vector<std::vector<std::string>> attempts;  ///< per request
    };
    const Case cases[] = {
        {"A, B, C all fail: every request tries A, B, C", admobVunglePromo, false, false, {{"3", "5", "6"}, {"3", "5", "6"}}},
        {"A shows; then B fails and C shows; then A again", admobVunglePromo, true, true, {{"3"}, {"5", "6"}, {"3"}}},
        {"A fails and B shows; then C fails and A, B are not tried",
         {"VUNGLEINTERSTITIAL", "ADMOBINTERSTITIAL", "INTERSTITIAL_CROSSPROMO"},
         true,
         false,
         {{"5", "3"}, {"6"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json settings = json::object();
        if (!c.admobFills) settings["ads_sandbox"]["admob"]["fill"] = "never";
        Attributes record = fullRecord();
        if (c.promoCached) {
            servePictures();
        } else {
            // Without the store link and the image links there is no picture to cache, which is
            // how the cross-promotion is made to fail.
            record = without(without(record, "storeLink"), "imgLinks");
        }
        AdsSequence& ads = ready(settings, record);
        if (c.promoCached) {
            // The pictures arrive some time after configuring. Without this wait the first
            // requests could run before the promotion is cached, and the expected {5, 6} would
            // depend on timing.
            ASSERT_TRUE(waitFor([] { return !Prefs::getString("ImageName_0").empty() && !Prefs::getString("ImageName_1").empty(); }));
        }
        ads.InspectorInterstitialAdsInit(c.sequence, 1);
        for (const auto& expected : c.attempts) {
            // The mark is taken again for each request, so attempts of the request before do not
            // count towards this one.
            const std::size_t from = infos.size();
            ads.ShowInterstitialAds(1);
            EXPECT_EQ(attemptsSince(from), expected);
            run(4);  // the ad closes and AdMob loads its next one
        }
    }
}

TEST_F(ShowingAdsTest, EachEntryTriesItsNetwork) {
    // The expected list is the complete set of shows, so an extra one fails the case too. The
    // entry 7 ends at AdMob's interstitial, while CHARTBOOST followed by VUNGLEINTERSTITIAL shows
    // nothing.
    const std::pair<std::vector<std::string>, std::vector<AdRecord>> cases[] = {
        {{"FACEBOOKINTERSTITIAL"}, {{"facebook", "interstitial", "show", "fb-inter"}}},
        {{"UNITYADS"}, {{"unityads", "video", "show", "video"}}},
        {{"ADMOBINTERSTITIAL"}, {{"admob", "interstitial", "show", "am-inter"}}},
        {{"APPLOVININTERSTITIAL"}, {{"applovin", "interstitial", "show", "al-key"}}},
        {{"7"}, {{"admob", "interstitial", "show", "am-inter"}}},
        {{"CHARTBOOST", "VUNGLEINTERSTITIAL"}, {}},
    };
    for (const auto& [sequence, shows] : cases) {
        SCOPED_TRACE(sequence.front());
        AdsSequence& ads = ready();
        ads.InspectorInterstitialAdsInit(sequence, 2);
        const std::size_t from = adTrace.size();
        ads.ShowInterstitialAds(2);
        EXPECT_EQ(showsSince(from), shows);
        // The run flag is set only by a request that showed something, so it stays false in the
        // last case.
        EXPECT_EQ(ads.run, !shows.empty());
    }
}

TEST_F(ShowingAdsTest, RequestsAtTwentyFramesPerSecondOrLessAreDropped) {
    // The two rates sit on either side of the limit. The gate is strict: 20 itself is dropped and
    // 20.5 passes.
    for (const float fps : {20.0f, 20.5f}) {
        SCOPED_TRACE(fps);
        AdsSequence& ads = ready();
        const std::size_t from = adTrace.size();
        ads.fps = fps;
        ads.ShowInterstitialAds(1);
        // Set again so that the rewarded request meets the same rate, whatever happened to the
        // field during the first request.
        ads.fps = fps;
        ads.ShowRewardedAds(3);
        const bool passes = fps > 20;
        // The index is -1 until a request for the placement gets through. An accepted one moves it
        // to 1, so -1 shows that the gate comes before any bookkeeping.
        EXPECT_EQ(ads.sceneNumb[1], passes ? 1 : -1) << "a dropped request changes nothing";
        const auto shows = showsSince(from);
        // Both requests share one mark, so each ad is counted by itself instead of comparing the
        // whole list.
        EXPECT_EQ(std::count(shows.begin(), shows.end(), AdRecord{"unityads", "video", "show", "video"}), passes ? 1 : 0);
        EXPECT_EQ(std::count(shows.begin(), shows.end(), AdRecord{"admob", "rewarded", "show", "am-reward"}), passes ? 1 : 0);
    }
}

TEST_F(ShowingAdsTest, TheApiLevelLimitBlocksEveryKindButTheRotationGoesOn) {
    // The device level has to be below the limit. Level 30 is blocked by a limit of 30 and allowed
    // by 31.
    for (const int limit : {30, 31}) {
        SCOPED_TRACE(limit);
        AdsSequence& ads = ready();
        ads.apiLevel = 30;
        ads.apiLevelXml = limit;
        ads.InspectorInterstitialAdsInit({"UNITYADS", "ADMOBINTERSTITIAL"}, 1);
        const std::size_t from = adTrace.size();
        ads.ShowInterstitialAds(1);
        ads.ShowRewardedAds(3);
        ads.ShowBannerAds(1);
        const bool allowed = limit > 30;
        EXPECT_EQ(showsSince(from).empty(), !allowed);
        // With two entries, an allowed request stops at index 0, where Unity shows, while a
        // blocked one walks on to index 1, the last.
        EXPECT_EQ(ads.Sub_scene[1], allowed ? 0 : 1) << "a blocked request still reaches every entry";
        if (!allowed) {
            // Six init records come from configuring alone. A banner request that got through
            // would add another.
            EXPECT_EQ(adsWith("init").size(), 6u) << "no banner either";
            const long rotations = loggedCount("False");
            ads.ShowInterstitialAds(1);
            EXPECT_EQ(loggedCount("False"), rotations + 1) << "and the next one still takes its rotation step";
            EXPECT_TRUE(showsSince(from).empty());
        }
    }
}

TEST_F(ShowingAdsTest, RewardedRequestsWalkTheRewardedSequenceOfTheirPlacement) {
    // The sequence is one comma-separated attribute, tried from left to right. In the last case
    // Vungle shows nothing and the request goes on to AdMob.
    const std::pair<const char*, std::vector<AdRecord>> cases[] = {
        {"UNITYADSREWARDEDVIDEO", {{"unityads", "rewarded", "show", "rewardedVideo"}}},
        {"FACEBOOKREWARDED", {{"facebook", "rewarded", "show", "fb-reward"}}},
        {"VUNGLEREWARDED,ADMOBREWARDEDVIDEO", {{"admob", "rewarded", "show", "am-reward"}}},
    };
    for (const auto& [sequence, shows] : cases) {
        SCOPED_TRACE(sequence);
        AdsSequence& ads = ready(json::object(), with(fullRecord(), "onReward", sequence));
        // One mark serves both requests, which works because the request for placement 0 must add
        // no show.
        std::size_t from = adTrace.size();
        ads.ShowRewardedAds(0);
        EXPECT_TRUE(showsSince(from).empty()) << "placement 0 has no rewarded sequence";
        EXPECT_FALSE(ads.runRewarded);
        ads.ShowRewardedAds(3);
        EXPECT_EQ(showsSince(from), shows);
        EXPECT_TRUE(ads.runRewarded);
    }
}

TEST_F(ShowingAdsTest, OneFinishedVideoPaysEverySubscriber) {
    AdsSequence& ads = ready();
    int shop = 0, level = 0;
    const auto a = AdsSequence::onRewardedVideoAdCompletedEvent::subscribe([&] { ++shop; });
    const auto b = AdsSequence::onRewardedVideoAdCompletedEvent::subscribe([&] { ++level; });
    ads.ShowRewardedAds(3);
    // The event comes with the end of the video, so the counters stay at zero until enough time
    // has passed.
    run(4);
    EXPECT_EQ(adsWith("reward").size(), 1u);
    EXPECT_EQ(shop, 1);
    EXPECT_EQ(level, 1);
    // The subscriptions belong to the event and not to this controller, and the callbacks hold
    // references to local counters. Left in place, they would write to dead variables at the next
    // completed video.
    AdsSequence::onRewardedVideoAdCompletedEvent::unsubscribe(a);
    AdsSequence::onRewardedVideoAdCompletedEvent::unsubscribe(b);
}

TEST_F(ShowingAdsTest, BannersUseTheCachedUnitAtRequestTime) {
    // With the unit missing from the record, the first banner goes out with an empty id. The
    // second picks up the value stored under ID_2 in between, so the id is read at each request
    // and not kept from configuring.
    AdsSequence& ads = ready(json::object(), without(fullRecord(), "AdmobBannerAdUnitID"));
    const std::size_t from = adTrace.size();
    ads.ShowBannerAds(2);
    EXPECT_EQ(adTrace.size(), from) << "only 0 and 1 are banner kinds";
    ads.ShowBannerAds(0);
    Prefs::setString("ID_2", "late-unit");
    ads.ShowBannerAds(1);
    // No time passes between the requests and this call, so neither banner reaches its loaded
    // state.
    ads.DestroyBannerAds();
    const std::vector<AdRecord> expected{{"admob", "banner", "init", ""},
                                         {"admob", "banner", "load", ""},
                                         {"admob", "banner", "init", "late-unit"},
                                         {"admob", "banner", "load", "late-unit"}};
    EXPECT_EQ(std::vector<AdRecord>(adTrace.begin() + static_cast<long>(from), adTrace.end()), expected)
        << "destroyed before they loaded: nothing was on the screen to close";
    EXPECT_TRUE(logged("destroyed"));
}

TEST_F(ShowingAdsTest, TheReloadAsksOnlyTheNetworksWhoseLastLoadFailed) {
    AdsSequence& ads =
        ready(json::object(), with(fullRecord(), "onReward", "FACEBOOKREWARDED,ADMOBREWARDEDVIDEO,UNITYADSREWARDEDVIDEO,VUNGLEREWARDED"));
    // The states are set by hand to mix failed and loaded networks. Only a Failed one is asked
    // again, which turns its state to called, while Loaded is left as it is.
    adAvailable::FbRewardLoaded = "Failed";
    adAvailable::AdmobRewardLoaded = "Loaded";
    adAvailable::UnityRewardLoaded = "Failed";
    const std::size_t from = adTrace.size();
    ads.LoadRewarded();
    EXPECT_EQ(adAvailable::FbRewardLoaded, "called");
    EXPECT_EQ(adAvailable::AdmobRewardLoaded, "Loaded");
    for (std::size_t i = from; i < adTrace.size(); ++i) EXPECT_NE(adTrace[i].network, "admob") << "AdMob was loaded";
    EXPECT_FALSE(ads.IsRewardedVideoAvailable(3));
}

}  // namespace
}  // namespace talon::test
