// The screen triggers: interstitial and rewarded buttons with their run-time listeners, the
// banner panel and its close button, the reload timer and the availability button.
#include "ads/LoadRewarded.h"
#include "ads/adAvailable.h"
#include "platform/core/Clock.h"
#include "platform/ui/Button.h"
#include "tests/ads/ConfigFixture.h"

namespace talon::test {
namespace {

using nlohmann::json;

// Clicks buttons and switches panels of the Screens scene, then checks the ad requests, banners
// and listener counts that follow. Most tests go through screens(), whose order matters: pictures
// are served, the configuration is read, picture names are awaited, the networks get a second to
// load, and only then does the scene open with a controller already there. Tests that start on
// Screens directly see the triggers without one. The ad trace grows through a whole test, so every
// count is a total since its start.
class TriggersTest : public ConfigTest {
protected:
    /// Configured from `record` (the full one by default), networks loaded, then the screens.
    void screens(const json& settings = json::object(), const Attributes& record = {}) {
        servePictures();
        configure(document({record.empty() ? fullRecord() : record}), settings);
        ASSERT_TRUE(waitFor([] { return !Prefs::getString("ImageName_0").empty() && !Prefs::getString("ImageName_1").empty(); }));
        run(1);
        runtime->engine().loadScene("Screens");
        frames(2);
    }
    Button& button(const std::string& path) { return component<Button>(path); }
    void toggle(const std::string& path, int times) {
        // Each change gets a frame of its own, so a trigger goes through a complete switch off and
        // on in every round.
        for (int i = 0; i < times; ++i) {
            object(path).setActive(false);
            frame();
            object(path).setActive(true);
            frame();
        }
    }
    // All the fields of a record must match, so the same action by another network or for another
    // ad id is not counted.
    std::size_t count(const AdRecord& record) const { return static_cast<std::size_t>(std::count(adTrace.begin(), adTrace.end(), record)); }
};

TEST_F(TriggersTest, AnInterstitialButtonAsksForItsPlacementWhileActive) {
    screens();
    Button& inter = button("Canvas/InterBtn");
    // A listener that is not the trigger's own. It makes the count 2 and shows, once the button is
    // switched off, that the clearing is not limited to the trigger's listener.
    inter.onClick.addListener([] {});
    EXPECT_EQ(inter.onClick.listenerCount(), 2u);
    object("Canvas/InterBtn").setActive(false);
    frame();
    EXPECT_EQ(inter.onClick.listenerCount(), 0u) << "every run-time listener goes, another component's too";
    EXPECT_EQ(inter.onClick.boundCount(), 1u) << "the call bound in content stays";
    object("Canvas/InterBtn").setActive(true);
    frame();
    ASSERT_TRUE(inter.Click());
    EXPECT_TRUE(object("Marker").activeSelf());
    EXPECT_EQ(count({"unityads", "video", "show", "video"}), 1u) << "placement 1's sequence is UNITYADS";
    EXPECT_EQ(controller().sceneNumb[1], 1);
}

TEST_F(TriggersTest, AButtonThatHidesItsOwnPanelStillShowsItsInterstitial) {
    screens();
    // The call bound to this button hides the panel around it in the middle of the click, which
    // empties the listener list while that click is still being delivered.
    ASSERT_TRUE(button("Canvas/BackPanel/BackBtn").Click());
    EXPECT_FALSE(object("Canvas/BackPanel").activeSelf());
    EXPECT_EQ(button("Canvas/BackPanel/BackBtn").onClick.listenerCount(), 0u) << "hiding the panel removed the trigger's listener";
    EXPECT_EQ(count({"unityads", "video", "show", "video"}), 1u) << "the click was heard by the listeners it had when it came";
}

TEST_F(TriggersTest, ARewardedButtonActivatedAgainAndAgainRequestsOncePerClick) {
    screens();
    // If switching off left the listener in place, three rounds would bring the count to 4, and
    // one click would ask for the video several times.
    toggle("Canvas/RewardBtn", 3);
    Button& reward = button("Canvas/RewardBtn");
    EXPECT_EQ(reward.onClick.listenerCount(), 1u);
    ASSERT_TRUE(reward.Click());
    EXPECT_EQ(count({"admob", "rewarded", "show", "am-reward"}), 1u);
}

TEST_F(TriggersTest, WithoutAControllerEveryTriggerDoesNothing) {
    boot();
    runtime->start("Screens");
    frame();
    EXPECT_TRUE(button("Canvas/InterBtn").Click());
    EXPECT_TRUE(button("Canvas/RewardBtn").Click());
    EXPECT_TRUE(button("Canvas/CloseBannerBtn").Click());
    object("Canvas/BannerPanel").setActive(true);
    object("Reload").setActive(true);
    // Longer than the first wait of 10 s, so the reload timer comes due while there is no
    // controller to ask.
    run(11);
    object("Canvas/BannerPanel").setActive(false);
    frame();
    EXPECT_TRUE(object("Marker").activeSelf()) << "the bound call still runs";
    EXPECT_TRUE(adTrace.empty());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TriggersTest, TheAvailabilityButtonIsClickableWhileAVideoIsLoaded) {
    boot();
    runtime->start("Screens");
    frame();
    Button& watch = button("Canvas/WatchBtn");
    struct Case {
        const char *unity, *admob, *fb, *vungle;
        bool before, after;
    };
    // In these rows "Loaded" from unity, admob or fb switches the button on, whatever it was
    // before. The two pairs that differ only in the starting value show a third outcome: with the
    // others "Failed", unity "called" or vungle "Loaded" leaves the button as it was.
    const Case cases[] = {
        {"Failed", "Failed", "Failed", "Failed", true, false}, {"Failed", "called", "Failed", "Failed", true, false},
        {"Failed", "called", "called", "called", true, false}, {"Failed", "Loaded", "Failed", "Failed", false, true},
        {"Loaded", "Failed", "Failed", "Failed", false, true}, {"Failed", "Failed", "Loaded", "called", false, true},
        {"called", "Failed", "Failed", "Failed", true, true},  {"called", "Failed", "Failed", "Failed", false, false},
        {"Failed", "Failed", "Failed", "Loaded", true, true},  {"Failed", "Failed", "Failed", "Loaded", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unity) + " " + c.admob + " " + c.fb + " " + c.vungle);
        // All four statuses and the button's state are set anew for each row, since they would
        // otherwise carry over from the row before.
        adAvailable::UnityRewardLoaded = c.unity;
        adAvailable::AdmobRewardLoaded = c.admob;
        adAvailable::FbRewardLoaded = c.fb;
        adAvailable::VungleRewardLoaded = c.vungle;
        watch.interactable = c.before;
        frame();
        EXPECT_EQ(watch.interactable, c.after);
    }
}

TEST_F(TriggersTest, TheReloadTimerWaitsTenSecondsThenFiveAndStandsStillWhilePaused) {
    // With admob never filling, the rewarded status stays "Failed" and each reload that comes due
    // makes a new request to count.
    screens({{"ads_sandbox", {{"admob", {{"fill", "never"}}}}}});
    ASSERT_EQ(adAvailable::AdmobRewardLoaded, "Failed");
    const AdRecord reload{"admob", "rewarded", "load", "am-reward"};
    // Requests made while the networks were configured are already in the trace, so the checks
    // compare with this starting number.
    const std::size_t before = count(reload);
    Time::setTimeScale(0);
    object("Reload").setActive(true);
    // Unpaused, 20 s would cover both the first wait of 10 s and the next of 5 s.
    run(20);
    EXPECT_EQ(count(reload), before) << "paused: the timer stands still";
    EXPECT_FLOAT_EQ(component<LoadRewarded>("Reload").interval, 10);
    Time::setTimeScale(1);
    // Running time since the pause ended is 9.5 s here, then 10.5, 15 and 16 s. The first reload
    // falls between the first two marks and the second between the last two.
    run(9.5);
    EXPECT_EQ(count(reload), before);
    run(1);
    EXPECT_EQ(count(reload), before + 1);
    run(4.5);
    EXPECT_EQ(count(reload), before + 1);
    run(1);
    EXPECT_EQ(count(reload), before + 2);
}

TEST_F(TriggersTest, TheReloadTimerNeverReloadsInARunThatStartedOffline) {
    start({{"internet_reachable", false}});
    controller().InspectorRewardAdsInit_Withoutnet();
    runtime->engine().loadScene("Screens");
    frame();
    object("Reload").setActive(true);
    // 25 s is well past the 10 s and 15 s at which the online run reloads, so the empty trace is
    // not a matter of too short a wait.
    run(25);
    EXPECT_TRUE(adTrace.empty());
    EXPECT_EQ(adAvailable::AdmobRewardLoaded, "Failed");
}

TEST_F(TriggersTest, ABannerPanelShowsThePromotionAndItsBannerForAsLongAsItIsOpen) {
    screens();
    SceneObject& inline_ = object("AdsManager/Promotions/InlinePromo");
    object("Canvas/BannerPanel").setActive(true);
    // Both panels use the same banner id, so the trace tells their banners apart by number alone:
    // one record for each panel.
    object("Canvas/TopBannerPanel").setActive(true);
    run(1);
    EXPECT_TRUE(inline_.activeSelf());
    ASSERT_TRUE(inline_.getComponent<UiImage>()->sprite);
    EXPECT_EQ(count({"admob", "banner", "loaded", "am-banner"}), 2u) << "the positioned and the top banner";
    object("Canvas/BannerPanel").setActive(false);
    frame();
    EXPECT_FALSE(inline_.activeSelf());
    EXPECT_EQ(count({"admob", "banner", "closed", "am-banner"}), 2u) << "closing one panel removes both banners";
}

TEST_F(TriggersTest, TheCloseButtonRemovesTheBannersAndHidesThePromotion) {
    screens();
    object("Canvas/BannerPanel").setActive(true);
    run(1);
    // Lines with this word may already have been logged while the banner opened, so the click is
    // measured by the increase.
    const long destroyed = loggedCount("destroyed");
    ASSERT_TRUE(button("Canvas/CloseBannerBtn").Click());
    EXPECT_EQ(loggedCount("destroyed"), destroyed + 2) << "the banners are destroyed twice";
    EXPECT_FALSE(object("AdsManager/Promotions/InlinePromo").activeSelf());
    // Two "destroyed" lines but a single "closed" record: the first call removes the banner, and
    // the second has no open one left to close.
    EXPECT_EQ(count({"admob", "banner", "closed", "am-banner"}), 1u);
}

}  // namespace
}  // namespace talon::test
