/*
 * Checks the load screens against game time at 60 frames a second, counting frames to look just
 * before and just after something is due. The Loader screen waits a moment, starts a background
 * load and holds back the scene change until its bar is full, so the later of bar and load decides
 * when the scene comes. Most tests build that screen in code, while the simpler loading screen
 * comes from the "Loading" fixture scene. Objects die with their runtime, so a test that resets it
 * builds its screen again.
 */
#include "FrontendFixture.h"

#include "frontend/Loader.h"
#include "frontend/loading.h"
#include "frontend/loadingPanel.h"
#include "frontend/test.h"
#include "platform/core/Clock.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <optional>

namespace talon::frontend_tests {
namespace {

class LoaderTest : public FrontendTest {
protected:
    /// A load screen in the "Empty" scene: a bar with a percent label, and `tips` tip labels.
    Loader& loadScreen(int tips = 1, std::optional<int> tutorialPref = std::nullopt, bool useTutorial = false) {
        start("Empty");
        // Comes after start, since a boot gives a fresh install, and before the screen is switched
        // on, so that the loader finds the value.
        if (tutorialPref) Prefs::setInt("Tutorial", *tutorialPref);
        SceneObject& bar = engine().createObject("Bar");
        bar.addComponent<UiImage>().setFillAmount(0);
        SceneObject& percent = engine().createObject("Percent");
        percent.setParent(&bar, false);
        label = &percent.addComponent<Text>();
        // The screen stays inactive until its fields are filled; otherwise the loader could start
        // without its bar and tips.
        SceneObject& screen = inactiveObject("Screen");
        Loader& loader = screen.addComponent<Loader>();
        for (int i = 0; i < tips; ++i) {
            SceneObject& tip = engine().createObject("Tip" + std::to_string(i));
            tip.setActive(false);
            loader.TipsTxt.push_back(&tip.addComponent<Text>());
        }
        loader.fillImage = bar.getComponent<UiImage>();
        loader.UseTutorial = useTutorial;
        screen.setActive(true);
        return loader;
    }
    // Points into the running scene, so it is stale after a reset or a scene change until
    // loadScreen sets it again.
    Text* label = nullptr;
};

TEST_F(LoaderTest, ChoosesTheTutorialOnlyWhileItIsNotCompleted) {
    struct Case {
        bool useTutorial;
        std::optional<int> pref;
        const char* expected;
    };
    // Exactly 1 counts as completed: a stored 2 still leads to the tutorial. Without UseTutorial
    // the stored value does not matter.
    const Case cases[] = {
        {true, std::nullopt, "Tutorial"},  {true, 0, "Tutorial"},  {true, 1, "MainMenu"}, {true, 2, "Tutorial"},
        {false, std::nullopt, "MainMenu"}, {false, 0, "MainMenu"},
    };
    for (const auto& c : cases) {
        runtime.reset();
        Loader& loader = loadScreen(1, c.pref, c.useTutorial);
        // Two frames are 0.03 s, before the wait of 0.1 s is over; with the next five it is 0.12
        // s, just past it.
        frames(2);
        EXPECT_EQ(loader.async, nullptr) << "the load begins only after 0.1 s of game time";
        frames(5);
        ASSERT_NE(loader.async, nullptr);
        EXPECT_EQ(loader.async->sceneName(), c.expected) << "UseTutorial " << c.useTutorial << ", pref " << c.pref.value_or(-1);
        EXPECT_FALSE(loader.async->allowSceneActivation);
    }
}

TEST_F(LoaderTest, ShowsOneTipAndLeavesAnAlreadyShownOneAlone) {
    Loader& one = loadScreen(1);
    frames(1);
    EXPECT_TRUE(one.TipsTxt[0]->object().activeSelf());

    runtime.reset();
    // Built by hand because loadScreen hides its tips, and this case needs one that is visible
    // from the start.
    start("Empty");
    SceneObject& shown = engine().createObject("Shown");
    Text& tip = shown.addComponent<Text>();
    SceneObject& screen = inactiveObject("Screen");
    Loader& loader = screen.addComponent<Loader>();
    loader.TipsTxt = {&tip};
    SceneObject& bar = engine().createObject("Bar");
    loader.fillImage = &bar.addComponent<UiImage>();
    screen.setActive(true);
    frames(1);
    EXPECT_TRUE(shown.activeSelf()) << "a picked tip that is already shown is not switched";

    runtime.reset();
    Loader& none = loadScreen(0);
    frames(10);
    EXPECT_NE(none.async, nullptr) << "no tips: the load still goes on";
}

TEST_F(LoaderTest, LabelReaches100AfterFiveSecondsAndTheSceneComesTheFrameAfter) {
    Loader& loader = loadScreen();
    int frame = 0;
    std::vector<int> percents;
    // The limit of 400 frames, about 6.7 s, ends the loop if the label gets stuck below 100%.
    while (label->text != "100%" && frame < 400) {
        frames(1);
        ++frame;
        // stoi stops at the percent sign, so "37%" gives 37.
        percents.push_back(std::stoi(label->text));
    }
    ASSERT_EQ(label->text, "100%");
    // The tolerance of 0.05 s is three frames, so the label may be full after about 297 to 303 of
    // them.
    EXPECT_NEAR(frame / 60.0, 5.0, 0.05);
    EXPECT_EQ(percents[0], 0);
    // Index 2 is the third frame: 3 / 60 s of 5 s is 1%.
    EXPECT_EQ(percents[2], 1) << "about one percent every third frame";
    EXPECT_EQ(sceneName(), "Empty") << "activation is allowed only in the frame after the bar is full";
    EXPECT_FALSE(loader.async->allowSceneActivation);
    frames(1);
    EXPECT_EQ(sceneName(), "MainMenu");
}

TEST_F(LoaderTest, AFullBarWaitsForASlowBackgroundLoad) {
    loadScreen();
    // Set before the wait of 0.1 s ends, so it applies to this load. The bar is full at 5 s and
    // the load is ready at about 8.1 s, so 6 s and 9 s fall on either side of it.
    engine().sceneLoadSeconds = 8;
    run(6);
    EXPECT_EQ(label->text, "100%");
    EXPECT_EQ(sceneName(), "Empty");
    run(3);
    EXPECT_EQ(sceneName(), "MainMenu");
}

TEST_F(LoaderTest, TheBarHoldsWhileTheTimeScaleIsZero) {
    Loader& loader = loadScreen();
    // The wait before the load also runs on game time, so it never ends here and async stays null.
    Time::setTimeScale(0);
    run(10);
    EXPECT_EQ(loader.fillImage->fillAmount(), 0.0f);
    EXPECT_EQ(loader.async, nullptr);
    EXPECT_EQ(sceneName(), "Empty");
}

TEST_F(LoaderTest, LoadingScreenFillsToNineTenthsAndLoadsTheGameAfterOneSecond) {
    start("Loading");
    UiImage& bar = *object("Canvas/Bar").getComponent<UiImage>();
    frames(9);
    EXPECT_GT(bar.fillAmount(), 0.9f);
    EXPECT_LT(bar.fillAmount(), 0.91f);
    const float held = bar.fillAmount();
    frames(40);
    EXPECT_EQ(bar.fillAmount(), held) << "the bar stops just past nine tenths";
    // Now 59 frames have run, 0.98 s; the two that follow make 61, just over the second.
    frames(10);
    EXPECT_EQ(sceneName(), "Loading");
    frames(2);
    EXPECT_EQ(sceneName(), "GamePlay");
}

TEST_F(LoaderTest, ShowTipsWritesOneOfTheTips) {
    start("Loading");
    object("Screen").getComponent<loading>()->showTips();
    EXPECT_EQ(object("Canvas/Tip").getComponent<Text>()->text, "Dive to catch prey");
}

TEST_F(LoaderTest, LoadingPanelRestoresTheTimeScaleAndGoesAfterSevenSeconds) {
    start("Empty");
    // Stopped before the panel exists, so the 1 checked below can only come from the panel.
    Time::setTimeScale(0);
    engine().createObject("Cover").addComponent<loadingPanel>();
    frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // With the first frame this makes 6.92 s, and the next 0.2 s go past the seven.
    run(6.9);
    EXPECT_NE(engine().findPath("Cover"), nullptr);
    run(0.2);
    EXPECT_EQ(engine().findPath("Cover"), nullptr);
}

TEST_F(LoaderTest, SceneSwitchLoadsBuildPositionsZeroAndOne) {
    // Starts in a scene that is neither of the two targets, so both changes show in the scene
    // name.
    start("GamePlay");
    test& sw = engine().createObject("Switch").addComponent<test>();
    sw.Scene1();
    frames(1);
    EXPECT_EQ(sceneName(), "MainMenu");
    // The first switch went away with its scene and sw is stale, so the second load needs a new
    // one.
    engine().createObject("Switch").addComponent<test>().Scene();
    frames(1);
    EXPECT_EQ(sceneName(), "Empty");
}

}  // namespace
}  // namespace talon::frontend_tests
