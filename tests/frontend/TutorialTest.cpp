/*
 * Checks the step-by-step tutorial and the sliding quest tray on objects built by hand in the
 * "Empty" scene. Both fixtures assemble their object while it is inactive and switch it on last,
 * so that the component wakes with its fields already filled. The tests then press through the
 * public methods and let frames or seconds pass. The time scale is changed in some tests because
 * the tutorial resets it and the tray's delay follows it.
 */
#include "FrontendFixture.h"

#include "frontend/Tutorial.h"
#include "frontend/questOpenClose.h"
#include "platform/anim/Animator.h"
#include "platform/core/Clock.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SpriteAsset.h"
#include "platform/ui/UiImage.h"
#include "quest/QuestManager.h"

#include <algorithm>

namespace talon::frontend_tests {
namespace {

class TutorialTest : public FrontendTest {
protected:
    /// A tutorial over the given controls (a name containing "MiniMap" gets a Canvas), each
    /// with a hand and an explanation, in the "Empty" scene.
    Tutorial& tutorial(const std::vector<std::string>& controls) {
        start("Empty");
        // The panel has to be inactive here: on an active one the tutorial could begin before its
        // steps are set.
        SceneObject& panel = inactiveObject("TutorialPanel");
        Tutorial& t = panel.addComponent<Tutorial>();
        t.ins.clear();
        for (const auto& name : controls) {
            SceneObject& control = engine().createObject(name);
            if (name.find("MiniMap") != std::string::npos) control.addComponent<Canvas>();
            SceneObject& hand = engine().createObject(name + "Hand");
            // Hands and explanations start hidden, so one that is on show later was switched on by
            // the tutorial.
            hand.setActive(false);
            SceneObject& info = engine().createObject(name + "Info");
            info.setActive(false);
            // The order is control, hand, explanation. The tutorial holds plain pointers to
            // objects that the scene owns.
            t.ins.push_back({&control, &hand, &info});
        }
        t.InfoPnl = &engine().createObject("InfoPnl");
        t.Nextbtn = &engine().createObject("Nextbtn");
        panel.setActive(true);
        frames(1);
        return t;
    }
    bool shown(const std::string& name) { return object(name).activeSelf(); }
    // The minimap object stays active all the time, so its visibility has to be read from the
    // canvas and not from activeSelf().
    bool mapShown() { return object("MiniMap").getComponent<Canvas>()->enabled(); }
};

// With three controls the first step is shown on activation, two calls of Next() move to the
// second and third, and the third call ends the tutorial. Each control stays on show once its step
// has come, except for the minimap.
TEST_F(TutorialTest, StepsBringTheControlsBackOneAtATime) {
    Tutorial& t = tutorial({"JumpBtn", "MiniMap", "AttackBtn"});
    EXPECT_TRUE(shown("JumpBtn"));
    EXPECT_TRUE(shown("JumpBtnHand"));
    EXPECT_TRUE(shown("JumpBtnInfo"));
    EXPECT_FALSE(shown("AttackBtn"));
    EXPECT_TRUE(shown("MiniMap")) << "the minimap is switched through its canvas";
    EXPECT_FALSE(mapShown());
    EXPECT_TRUE(shown("Nextbtn"));
    t.Next();
    EXPECT_FALSE(shown("JumpBtnHand"));
    EXPECT_FALSE(shown("JumpBtnInfo"));
    EXPECT_TRUE(shown("MiniMapHand"));
    EXPECT_FALSE(mapShown()) << "showing the minimap step leaves its canvas off";
    EXPECT_TRUE(shown("InfoPnl"));
    t.Next();
    EXPECT_TRUE(shown("AttackBtn"));
    // The time is stopped beforehand so that the check for 1.0 at the end can only pass if
    // finishing sets it.
    Time::setTimeScale(0);
    t.Next();
    frames(1);
    // The panel is gone one frame after the last step, and the component with it, so t must not be
    // used from here on.
    EXPECT_EQ(engine().findPath("TutorialPanel"), nullptr);
    EXPECT_FALSE(shown("AttackBtnHand"));
    EXPECT_FALSE(shown("AttackBtnInfo"));
    EXPECT_TRUE(shown("JumpBtn"));
    EXPECT_TRUE(shown("AttackBtn"));
    EXPECT_FALSE(mapShown()) << "finishing does not bring the minimap back";
    EXPECT_EQ(Prefs::getInt("Tutorial"), 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Shows the two stages of the end: the panel is hidden and the preference written inside Next(),
// while the object itself is removed in the next frame.
TEST_F(TutorialTest, OneStepEndsAtTheFirstNext) {
    Tutorial& t = tutorial({"JumpBtn"});
    EXPECT_TRUE(shown("JumpBtn"));
    EXPECT_TRUE(shown("JumpBtnHand"));
    t.Next();
    EXPECT_FALSE(shown("TutorialPanel"));
    EXPECT_EQ(Prefs::getInt("Tutorial"), 1);
    frames(1);
    EXPECT_EQ(engine().findPath("TutorialPanel"), nullptr);
}

// Skipping differs from stepping to the end in two ways: the minimap's canvas is switched on
// again, and GamePlay is loaded, which shows a frame later.
TEST_F(TutorialTest, SkipBringsEverythingBackAndReplaysTheQuest) {
    Tutorial& t = tutorial({"JumpBtn", "MiniMap", "AttackBtn"});
    engine().createObject("Level").addComponent<QuestManager>();
    Time::setTimeScale(0);
    t.SkipTutorial();
    EXPECT_TRUE(shown("JumpBtn"));
    EXPECT_TRUE(shown("AttackBtn"));
    EXPECT_TRUE(mapShown());
    EXPECT_FALSE(shown("JumpBtnHand"));
    EXPECT_FALSE(shown("JumpBtnInfo"));
    EXPECT_EQ(Prefs::getInt("Tutorial"), 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    frames(1);
    EXPECT_EQ(sceneName(), "GamePlay");
}

TEST_F(TutorialTest, AMinimapWithoutCanvasIsReportedByName) {
    start("Empty");
    SceneObject& panel = inactiveObject("TutorialPanel");
    Tutorial& t = panel.addComponent<Tutorial>();
    // Built by hand, because tutorial() would give this object a Canvas. "MiniMapIcon" only
    // contains the word, so the test also shows that part of the name is enough to be treated as
    // the minimap.
    t.ins = {{&engine().createObject("MiniMapIcon"), &engine().createObject("Hand"), &engine().createObject("Info")}};
    panel.setActive(true);
    frames(1);
    const auto lines = logLines();
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "Tutorial on \"TutorialPanel\" in OnBegin: ins[0].Obj is the minimap but carries no Canvas"),
        lines.end())
        << ::testing::PrintToString(lines);
    EXPECT_TRUE(shown("Hand")) << "the rest of the step goes on";
}

class QuestTrayTest : public FrontendTest {
protected:
    /// The tray, woken; `settled` runs its first frame too.
    questOpenClose& tray(bool settled = true) {
        start("Empty");
        SceneObject& o = inactiveObject("QuestTray");
        // The animator and its controller are in place before the object wakes, so the tray can
        // find them then.
        o.addComponent<Animator>().controller = AnimatorControllerAsset::load(runtime->content(), "QuestTray");
        questOpenClose& t = o.addComponent<questOpenClose>();
        // Index 0 is the picture for the tray when out and index 1 for the tray when in; the
        // toggle starts with the first, matching a tray that starts open.
        t.questTray = {runtime->content().asset<Sprite>("tray_out"), runtime->content().asset<Sprite>("tray_in")};
        SceneObject& toggle = engine().createObject("Toggle");
        toggle.addComponent<UiImage>().sprite = t.questTray[0];
        t.openCloseBtn = &toggle.addComponent<Button>();
        o.setActive(true);
        if (settled) frames(1);
        return t;
    }
    std::string picture() { return object("Toggle").getComponent<UiImage>()->sprite->name(); }
};

TEST_F(QuestTrayTest, PictureFollowsEachPress1point5SecondsLater) {
    questOpenClose& t = tray();
    ASSERT_NE(t.anim.get(), nullptr);
    t.OpenClose();
    EXPECT_FALSE(t.isOpen);
    EXPECT_EQ(t.anim->currentStateName(), "QuestSlide");
    run(1.4);
    EXPECT_EQ(picture(), "tray_out");
    run(0.2);
    EXPECT_EQ(picture(), "tray_in");
}

TEST_F(QuestTrayTest, APressBeforeTheTraysFirstFrameSlidesIt) {
    // A reloaded level's toggle can be pressed in the frame it appears.
    questOpenClose& t = tray(false);
    t.OpenClose();
    // The message is built only when the check fails, that is, when there is a first line to
    // print.
    EXPECT_TRUE(logLines().empty()) << logLines().front();
    EXPECT_FALSE(t.isOpen);
    frames(1);
    EXPECT_EQ(t.anim->currentStateName(), "QuestSlide");
}

// Each press has its own wait and its own picture. The presses come at 0 and 0.5 s, so their waits
// end at 1.5 and 2.0 s; the checks at 1.7 and 2.2 s see one result each. At 1.7 s the picture is
// "in" although isOpen is already true again.
TEST_F(QuestTrayTest, TwoQuickPressesEndWithTheOutPicture) {
    questOpenClose& t = tray();
    t.OpenClose();
    run(0.5);
    t.OpenClose();
    EXPECT_TRUE(t.isOpen);
    EXPECT_EQ(t.anim->currentStateName(), "QuestSlideR");
    run(1.2);
    EXPECT_EQ(picture(), "tray_in") << "the first press's wait is over";
    run(0.5);
    EXPECT_EQ(picture(), "tray_out");
}

// Five seconds pass with the time scale at 0 and count for nothing; after that the full 1.5 s of
// game time are still needed, which 1.6 s cover.
TEST_F(QuestTrayTest, ThePictureWaitsForGameTime) {
    questOpenClose& t = tray();
    t.OpenClose();
    Time::setTimeScale(0);
    run(5);
    EXPECT_EQ(picture(), "tray_out");
    Time::setTimeScale(1);
    run(1.6);
    EXPECT_EQ(picture(), "tray_in");
}

}  // namespace
}  // namespace talon::frontend_tests
