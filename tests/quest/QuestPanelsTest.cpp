// Pause and resume, the sliding quest panel, the revive offer and the hand-over to the shop.
#include "LevelFixture.h"

#include "platform/anim/Animator.h"
#include "platform/core/Clock.h"
#include "platform/core/TypeRegistry.h"
#include "platform/packages/NpcAi.h"

namespace talon::test {

TEST_F(LevelTest, PauseFreezesTimeAndSwapsTheButtonsResumeUndoesIt) {
    play(0);
    object("Canvas/PauseBtn").getComponent<Button>()->Click();
    EXPECT_TRUE(shown("Canvas/PausePanel"));
    EXPECT_FALSE(shown("Canvas/GameBtns"));
    EXPECT_FALSE(shown("Canvas/AttackBtn"));
    // The map is hidden by disabling its Canvas component while its object stays as it is, so the
    // component is checked here and not the object's active flag.
    EXPECT_FALSE(object("Canvas/Map").getComponent<Canvas>()->enabled());
    EXPECT_FALSE(object("Canvas/PauseBtn").getComponent<Button>()->interactable);
    EXPECT_TRUE(object("Canvas/PausePanel/ResumeBtn").getComponent<Button>()->interactable);
    EXPECT_EQ(Time::timeScale(), 0);
    object("Canvas/PausePanel/ResumeBtn").getComponent<Button>()->Click();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(shown("Canvas/PausePanel"));
    EXPECT_TRUE(shown("Canvas/GameBtns"));
    EXPECT_TRUE(shown("Canvas/AttackBtn"));
    EXPECT_TRUE(object("Canvas/Map").getComponent<Canvas>()->enabled());
    EXPECT_TRUE(object("Canvas/PauseBtn").getComponent<Button>()->interactable);
}

// The delay before the success panel runs on scaled time. Half a second passes before the pause,
// the five paused seconds count for nothing, and 1.1 more after resuming bring the total to 1.6,
// just past the delay.
TEST_F(LevelTest, PausingDuringTheCompletionHoldsItUntilResume) {
    play(0);
    countCheckpoint();
    run(0.5f);
    qm().Pause();
    run(5);
    EXPECT_FALSE(shown("Canvas/SuccessPanel"));
    qm().Resume();
    run(1.1f);
    EXPECT_TRUE(shown("Canvas/SuccessPanel"));
}

// Resume does not restore what was visible before the pause. It shows the controls outright, even
// if they were hidden when Pause was called.
TEST_F(LevelTest, ResumeShowsTheControlsEvenDuringTheBriefing) {
    start(0);
    ASSERT_FALSE(shown("Canvas/GameBtns"));
    qm().Pause();
    qm().Resume();
    EXPECT_TRUE(shown("Canvas/GameBtns"));
    EXPECT_TRUE(shown("Canvas/AttackBtn"));
}

TEST_F(LevelTest, TheQuestPanelButtonTogglesTheAnimatorsOpenFlag) {
    play(0);
    auto& animator = *object("Canvas/QuestPanel").getComponent<Animator>();
    // Read first and compared against, so the test holds whichever way the content sets the flag.
    const bool before = animator.GetBool("open");
    qm().SlideInOutQuestPanel();
    EXPECT_EQ(animator.GetBool("open"), !before);
    qm().SlideInOutQuestPanel();
    EXPECT_EQ(animator.GetBool("open"), before);
}

TEST_F(LevelTest, TheReviveOfferShowsItsPanelHidesTheBirdAndFreezesTime) {
    play(0);
    auto& wolf = *object("Creatures/Wolf").getComponent<NpcAi>();
    // Gives the wolf time to pick the bird as its target; without one, the null check after the
    // offer would prove nothing.
    run(0.5f);
    ASSERT_EQ(wolf.currentTarget(), &bird());
    qm().OpenRevive();
    EXPECT_TRUE(shown("Canvas/RevivePnl"));
    EXPECT_EQ(bird().tag(), "Untagged");
    // No frame has run since the offer and time is frozen, so the target must have been cleared by
    // the call itself.
    EXPECT_EQ(wolf.currentTarget(), nullptr);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(narration.back(), "Revive offered");
}

TEST_F(LevelTest, AfterGoingToTheShopCreaturesIgnoreTheBirdUntilItIsTaggedAgain) {
    play(0);
    auto& wolf = *object("Creatures/Wolf").getComponent<NpcAi>();
    run(0.5f);
    ASSERT_EQ(wolf.currentTarget(), &bird());
    qm().GoToShop();
    EXPECT_TRUE(shown("Canvas/Shop"));
    // Time runs on in the shop, so the two seconds that follow are a real chance for the wolf to
    // find the bird again. The missing tag is what prevents it.
    EXPECT_EQ(Time::timeScale(), 1);
    run(2);
    EXPECT_EQ(wolf.currentTarget(), nullptr);
    object("Canvas/Shop/CloseBtn").getComponent<Button>()->Click();
    EXPECT_FALSE(shown("Canvas/Shop"));
    EXPECT_EQ(bird().tag(), "Player");
    run(0.5f);
    EXPECT_EQ(wolf.currentTarget(), &bird());
}

TEST_F(LevelTest, CreaturesWithoutTheAiAmongTheRespawnTaggedAreSkipped) {
    play(0);
    // A bare object with the creatures' tag but no NpcAi. TagPlayer must get past it in both
    // directions and still change the bird's tag.
    SceneObject& rock = Engine::current().createObject("Rock");
    rock.setTag("Respawn");
    qm().TagPlayer(false);
    EXPECT_EQ(bird().tag(), "Untagged");
    qm().TagPlayer(true);
    EXPECT_EQ(bird().tag(), "Player");
}

TEST_F(LevelTest, WaitForAnimationFreezesOnlyWhileThePausePanelIsUp) {
    play(0);
    // Raised by hand, since Pause would set the time scale to zero at once and leave no delay to
    // observe.
    object("Canvas/PausePanel").setActive(true);
    const auto* info = TypeRegistry::instance().find("QuestManager")->handler("waitForAnimation");
    ASSERT_NE(info, nullptr);
    // The argument is the wait in seconds: time still runs at 0.4 and is frozen by 0.6.
    info->call(qm(), HandlerArg{0.5f});
    run(0.4f);
    EXPECT_EQ(Time::timeScale(), 1);
    run(0.2f);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(object("Canvas/PausePanel/ResumeBtn").getComponent<Button>()->interactable);
}

TEST_F(LevelTest, PauseToResumeHidesThePausePanelAfterOneAndAHalfSeconds) {
    play(0);
    object("Canvas/PausePanel").setActive(true);
    // Switched off beforehand so that the last check shows the handler turning it back on.
    object("Canvas/PauseBtn").getComponent<Button>()->interactable = false;
    TypeRegistry::instance().find("QuestManager")->handler("pauseToResume")->call(qm(), HandlerArg{});
    run(1.4f);
    EXPECT_TRUE(shown("Canvas/PausePanel"));
    run(0.2f);
    EXPECT_FALSE(shown("Canvas/PausePanel"));
    EXPECT_TRUE(object("Canvas/PauseBtn").getComponent<Button>()->interactable);
}

}  // namespace talon::test
