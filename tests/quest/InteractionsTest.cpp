// The bird's interactions driven through physics: meals, drinks, carrying, deliveries, free
// drops, checkpoints, the draining bars, the revive, the seller and the double reward.
#include "LevelFixture.h"

#include "ads/RewardedCompletion.h"
#include "platform/anim/Animator.h"
#include "platform/core/Clock.h"
#include "platform/packages/MeshEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/BaldEagleCharacterScript.h"
#include "player/BaldEagleUserControllerScript.h"
#include "player/PlayerHealth.h"
#include "player/PlayerSpecialAttack.h"
#include "quest/EnemyPickedCheck.h"
#include "quest/EnemyTarget.h"
#include "quest/Seller.h"

namespace talon::test {

namespace {
// Drives a running level as a player would and compares coins, bars, buttons, cameras and counts
// with what should follow. A test starts a quest with play, often with a starting balance, then
// uses moveBird to come within reach of something, tap or a button click to act, and run to let
// timed actions finish. The positions below must agree with where the fixture scene has its
// objects. The counts on GamePlay are static, and the tests rely on them being zero once a level
// has started.
constexpr Vec3 kDeer{0, 0, 0};
constexpr Vec3 kHare{10, 0, 0};
constexpr Vec3 kDropPoint{20, 0, 0};
constexpr Vec3 kWater{30, 0, 0};
constexpr Vec3 kAlly{40, 0, 0};
constexpr Vec3 kNest{50, 0, 0};
constexpr Vec3 kCrate{60, 0, 0};
// Five units from both the hare and the drop point, so the bird is in reach of neither here.
constexpr Vec3 kNowhere{15, 0, 0};
// On the ground a carried body's bottom touches the floor, where it settles at once; a metre up
// it is let go in the air.
constexpr Vec3 kAboveTheFloor{0, 1, 0};
}  // namespace

class InteractionTest : public LevelTest {
protected:
    // Looks the object up on each call and dereferences the component at once, so the path must
    // name an existing object that has an image.
    UiImage& image(const std::string& path) { return *object(path).getComponent<UiImage>(); }
    float hunger() { return image("Canvas/EatStatus").fillAmount(); }
    float thirst() { return image("Canvas/DrinkStatus").fillAmount(); }
    BaldEagleCharacterScript& flight() { return *bird().getComponent<BaldEagleCharacterScript>(); }
    PlayerHealth& health() { return *bird().getComponent<PlayerHealth>(); }
    const std::string& coinLabel() { return object("Canvas/CoinLabel").getComponent<Text>()->text; }
    // Null when nothing is carried: the body becomes a child of the pick point when it is picked
    // up and leaves it when dropped.
    SceneObject* carried() { return object("Bird/PickPoint").child(0); }
    /// Picks up what is in reach at `at` and waits for the hold to end.
    void pickUpAt(Vec3 at) {
        moveBird(at);
        tap("P");
        // A failed assertion leaves this helper but not the test that called it, which goes on
        // with nothing in hold.
        ASSERT_TRUE(flight().Picked);
        // Flight is switched off for about a second after a pick-up; 1.1 s outlasts that.
        run(1.1f);
    }
};

TEST_F(InteractionTest, AMealFillsTheBarPaysFiftyCountsAndEatsTheBody) {
    play(1, 10);
    // Leaves less room than a meal fills, so the bar must stop at 1 and not run past it.
    image("Canvas/EatStatus").setFillAmount(0.8f);
    moveBird(kDeer);
    EXPECT_TRUE(shown("Canvas/GameBtns/EatBtn"));
    tap("E");
    EXPECT_TRUE(gp().Action);
    EXPECT_TRUE(shown("Canvas/ActionBar"));
    EXPECT_TRUE(shown("Bird/EatCam"));
    EXPECT_FALSE(shown("Canvas/GameBtns"));
    EXPECT_EQ(bird().getComponent<Animator>()->currentStateName(), "Eat");
    // The two runs bracket the length of a meal: nothing is counted at 2.9 s, and at 3.2 s it is.
    run(2.9f);
    EXPECT_EQ(GamePlay::EatCount, 0);
    run(0.3f);
    EXPECT_EQ(GamePlay::EatCount, 1);
    EXPECT_LE(hunger(), 1.0f);
    // Slightly under 1 is allowed because the bar starts draining again as soon as the meal is
    // over.
    EXPECT_GT(hunger(), 0.99f);
    EXPECT_EQ(coins(), 60);
    EXPECT_EQ(coinLabel(), "60");
    // The run's score holds what was earned, 50, without the 10 coins the level started with.
    EXPECT_EQ(qm().currentScore, 50);
    EXPECT_FALSE(gp().Action);
    EXPECT_FALSE(shown("Canvas/ActionBar"));
    EXPECT_FLOAT_EQ(image("Canvas/ActionBar").fillAmount(), 0);
    EXPECT_TRUE(shown("Canvas/GameBtns"));
    EXPECT_EQ(Engine::current().findPath("Bodies/Deer"), nullptr);
    // The camera returns later than the buttons, which are already back when the meal ends.
    run(1.6f);
    EXPECT_TRUE(shown("Bird/MainCam"));
    EXPECT_FALSE(shown("Bird/EatCam"));
}

TEST_F(InteractionTest, AMealInAQuestPastAShortListCompletesOnceAndOnlyTheProgressCheckFails) {
    play(1, 10);
    // With one entry left, index 1, the one this quest needs, is past the end of the list.
    qm().EatsInLevel.resize(1);
    // Cleared so that the count of one below covers the meal and nothing logged while the level
    // started.
    errors.clear();
    moveBird(kDeer);
    tap("E");
    // Twice the length of a meal, so one that was counted or paid again would show.
    run(6);
    EXPECT_EQ(GamePlay::EatCount, 1);
    EXPECT_EQ(coins(), 60);
    EXPECT_FALSE(gp().Action);
    EXPECT_EQ(Engine::current().findPath("Bodies/Deer"), nullptr);
    EXPECT_FALSE(qm().temp) << "the quest cannot complete without its target";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("EatsInLevel[1] does not exist: the list holds 1 entries"), std::string::npos) << errors[0];
}

TEST_F(InteractionTest, LeavingTheBodyKeepsTheMealGoingWithTheNextBody) {
    play(1);
    moveBird(kDeer);
    tap("E");
    run(1);
    moveBird(kNowhere);
    EXPECT_FALSE(shown("Canvas/ActionBar"));
    EXPECT_TRUE(gp().Action);
    moveBird(kHare);
    // 1 s at the deer and 2.2 s here make 3.2 s, just over a meal. Had the hare started a new
    // meal, 2.2 s would not be enough.
    run(2.2f);
    EXPECT_EQ(GamePlay::EatCount, 1);
    EXPECT_EQ(Engine::current().findPath("Bodies/Hare"), nullptr);
    // The body that is there when the meal ends is the one eaten; the deer, left after a second,
    // stays.
    EXPECT_NE(Engine::current().findPath("Bodies/Deer"), nullptr);
}

TEST_F(InteractionTest, TheEatButtonIsOfferedOnlyForBodiesOnTheGroundButTheKeyEatsAnywhere) {
    play(2);
    // Set by hand, without a real take-off: the button stays hidden at the crate, yet the key
    // still starts a meal there.
    flight().isGrounded = false;
    moveBird(kCrate);
    EXPECT_FALSE(shown("Canvas/GameBtns/EatBtn"));
    tap("E");
    run(3.2f);
    EXPECT_EQ(GamePlay::EatCount, 1);
    EXPECT_EQ(Engine::current().findPath("Crate"), nullptr);
}

// One row of the pick button table: the quest to start, where to put the bird, whether it counts
// as flying, and whether the button must show. Rows are filled by position, so the order of the
// fields matters.
struct PickOffer {
    int quest;
    Vec3 at;
    bool flying;
    bool offered;
};

class PickButtonByQuest : public InteractionTest, public ::testing::WithParamInterface<PickOffer> {};

TEST_P(PickButtonByQuest, IsOfferedInTheCarryingQuestsWhileFlying) {
    const PickOffer c = GetParam();
    play(c.quest);
    flight().isFlying = c.flying;
    moveBird(c.at);
    EXPECT_EQ(shown("Canvas/GameBtns/PickBtn"), c.offered);
}

// The first two rows differ only in flying, which shows that the button needs it. The others pair
// body and quest: the hare is offered in 1 and 23 but not in 3, the crate in 2 and 16 but not in
// 1, and the deer not in 1.
INSTANTIATE_TEST_SUITE_P(Quests, PickButtonByQuest,
                         ::testing::Values(PickOffer{1, kHare, true, true}, PickOffer{1, kHare, false, false},
                                           PickOffer{1, kDeer, true, false}, PickOffer{3, kHare, true, false},
                                           PickOffer{23, kHare, true, true}, PickOffer{2, kCrate, true, true},
                                           PickOffer{16, kCrate, true, true}, PickOffer{1, kCrate, true, false}));

TEST_F(InteractionTest, AnyBodyInReachCanBeCarriedWithTheKey) {
    // Quest 3 does not offer the pick button for the hare even in flight, so this shows the key
    // working without regard to the carrying quests.
    play(3);
    moveBird(kDeer);
    // Taken before the pick-up, because the body moves under the bird and its old path no longer
    // finds it.
    SceneObject& deer = object("Bodies/Deer");
    tap("P");
    EXPECT_EQ(carried(), &deer);
    EXPECT_EQ(deer.localPosition(), Vec3(0));
    EXPECT_TRUE(flight().Picked);
    // Both flight and its user control are off during the hold; flight is back about a second
    // later.
    EXPECT_FALSE(flight().enabled());
    EXPECT_FALSE(bird().getComponent<BaldEagleUserControllerScript>()->enabled());
    EXPECT_FALSE(deer.getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(deer.getComponent<Rigidbody>()->useGravity());
    EXPECT_FALSE(deer.findChild("Prompt")->activeSelf());
    EXPECT_TRUE(bird().getComponent<Animator>()->GetBool("Picked"));
    // The drop button follows the picked state one frame later.
    frame();
    EXPECT_TRUE(shown("Canvas/GameBtns/DropBtn"));
    run(1.0f);
    EXPECT_TRUE(flight().enabled());
    // After the hold the bird counts as neither grounded nor flying.
    EXPECT_FALSE(flight().isGrounded);
    EXPECT_FALSE(flight().isFlying);
}

TEST_F(InteractionTest, ADeliveredBodyPaysFiftyToNinetyNineCountsFallsAndGoesTwentySecondsLater) {
    play(1, 5);
    flight().isFlying = true;
    SceneObject& hare = object("Bodies/Hare");
    pickUpAt(kHare);
    // The prompt to drop appears on arrival: the button's animator runs and its hint shows.
    moveBird(kDropPoint + kAboveTheFloor);
    EXPECT_TRUE(object("Canvas/GameBtns/DropBtn").getComponent<Animator>()->enabled());
    EXPECT_TRUE(shown("Canvas/GameBtns/DropBtn/Hint"));
    tap("F");
    EXPECT_EQ(carried(), nullptr);
    EXPECT_FALSE(flight().Picked);
    EXPECT_EQ(GamePlay::DropCount, 1);
    // The pay varies from 50 to 99, both included, so with 5 coins to start the balance is from 55
    // to 104.
    EXPECT_GE(coins(), 5 + 50);
    EXPECT_LE(coins(), 5 + 99);
    EXPECT_EQ(coinLabel(), std::to_string(coins()));
    EXPECT_TRUE(hare.getComponent<EnemyPickedCheck>()->Dropped);
    EXPECT_FALSE(hare.getComponent<Rigidbody>()->isKinematic());
    // EnemyTarget is looked for after a further frame, by which time the delivery must have
    // removed it; a free drop leaves it in place.
    frame();
    EXPECT_EQ(hare.getComponent<EnemyTarget>(), nullptr);
    run(1);
    EXPECT_FALSE(hare.getComponent<EnemyPickedCheck>()->Dropped) << "with its collider off it fell, and settled";
    EXPECT_NEAR(hare.position().y, -0.5f, 1e-3f) << "resting on the floor";
    // With the second already run this makes about 19.5 s, so the body is still there; one more
    // second passes the twenty. It is found at the root by its bare name, since it has no parent
    // after the drop.
    run(18.5f);
    EXPECT_NE(Engine::current().findPath("Hare"), nullptr);
    run(1);
    EXPECT_EQ(Engine::current().findPath("Hare"), nullptr);
}

TEST_F(InteractionTest, AFreeDropPaysNothingAndCountsNothing) {
    play(1, 5);
    SceneObject& hare = object("Bodies/Hare");
    pickUpAt(kHare);
    moveBird(kNowhere + kAboveTheFloor);
    tap("F");
    EXPECT_EQ(hare.parent(), nullptr);
    EXPECT_FALSE(flight().Picked);
    // Letting go holds flight for about a second too, as picking up does.
    EXPECT_FALSE(flight().enabled());
    // The collider comes back on, unlike after a delivery, and the prompt returns, so the body is
    // left as something that can be used again.
    EXPECT_TRUE(hare.getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(hare.getComponent<EnemyPickedCheck>()->Dropped);
    EXPECT_TRUE(hare.findChild("Prompt")->activeSelf());
    EXPECT_TRUE(logged("Hare"));
    EXPECT_EQ(coins(), 5);
    EXPECT_EQ(GamePlay::DropCount, 0);
    EXPECT_NE(hare.getComponent<EnemyTarget>(), nullptr);
    run(1.1f);
    EXPECT_TRUE(flight().enabled());
}

TEST_F(InteractionTest, ADeliveredItemWithAPromptPaysFortyToSeventyNineAndLosesItsMarkerAndPrompt) {
    // Starting from zero makes the balance equal to the pay, 40 to 79.
    play(2, 0);
    pickUpAt(kCrate);
    EXPECT_FALSE(shown("Bird/PickPoint/Crate/Marker"));
    moveBird(kDropPoint);
    tap("F");
    // The marker and the prompt are gone from the crate once this frame has run.
    frame();
    EXPECT_GE(coins(), 40);
    EXPECT_LE(coins(), 79);
    EXPECT_EQ(coinLabel(), std::to_string(coins()));
    EXPECT_EQ(GamePlay::DropCount, 1);
    EXPECT_EQ(Engine::current().findPath("Crate/Marker"), nullptr);
    EXPECT_EQ(Engine::current().findPath("Crate/Prompt"), nullptr);
}

TEST_F(InteractionTest, ADrinkAddsToThirstPaysAndRefreshesTheCoinLabel) {
    play(1, 20);
    image("Canvas/DrinkStatus").setFillAmount(0.5f);
    moveBird(kWater);
    EXPECT_TRUE(shown("Canvas/GameBtns/DrinkBtn"));
    tap("D");
    EXPECT_TRUE(gp().Action);
    EXPECT_FALSE(shown("Canvas/GameBtns"));
    // A meal switches to this camera; a drink does not.
    EXPECT_FALSE(shown("Bird/EatCam"));
    run(3.2f);
    EXPECT_FALSE(gp().Action);
    // The drink adds 0.4 to the 0.5 set above, giving 0.9. The bar drains 0.0025 a second over
    // about 3.22 s, roughly 0.008, so about 0.892 is left.
    EXPECT_NEAR(thirst(), 0.9f - 0.0025f * 3.22f, 0.002f);
    EXPECT_GE(coins(), 20 + 25);
    EXPECT_LE(coins(), 20 + 59);
    EXPECT_EQ(coinLabel(), std::to_string(coins()));
    // The manager's total must follow the stored balance, as later purchases depend on it.
    EXPECT_EQ(qm().TotalScore, coins());
    EXPECT_EQ(GamePlay::EatCount + GamePlay::DropCount + GamePlay::CheckPoint, 0);
    EXPECT_TRUE(shown("Canvas/GameBtns"));
}

TEST_F(InteractionTest, TheBarsEmptyAfterFourHundredSecondsAndThenOpenTheRevive) {
    play(1);
    // A full bar losing 0.0025 a second lasts 1 / 0.0025 = 400 s. After 399 s one second's worth
    // is left, and the two seconds below carry it past empty.
    run(399);
    EXPECT_FALSE(shown("Canvas/RevivePnl"));
    EXPECT_NEAR(hunger(), 0.0025f, 0.001f);
    run(2);
    EXPECT_TRUE(shown("Canvas/RevivePnl"));
    EXPECT_EQ(Time::timeScale(), 0);
    // The tag is taken away while the revive panel is open; a successful revive gives "Player"
    // back.
    EXPECT_EQ(bird().tag(), "Untagged");
}

TEST_F(InteractionTest, TheBarsNeverDrainWhilePaused) {
    play(1);
    run(10);
    const float before = hunger();
    qm().Pause();
    // Unpaused, 100 s would take 0.25 from the bar, far more than the comparison allows.
    run(100);
    EXPECT_FLOAT_EQ(hunger(), before);
    // Compared with the hunger value because both bars start full and drain at the same rate.
    EXPECT_FLOAT_EQ(thirst(), before);
}

TEST_F(InteractionTest, TheBarsStopWhileTheFailurePanelIsUp) {
    play(1);
    // The panel is switched on directly, without failing the quest or pausing, so its being active
    // is enough to stop the bars.
    object("Canvas/FailurePanel").setActive(true);
    const float before = hunger();
    run(10);
    EXPECT_FLOAT_EQ(hunger(), before);
}

// One row: the quest, the place the bird visits twice, and how many checkpoints must have been
// counted after both visits.
struct CheckpointCase {
    int quest;
    Vec3 at;
    int counted;
};

class CheckpointByQuest : public InteractionTest, public ::testing::WithParamInterface<CheckpointCase> {};

TEST_P(CheckpointByQuest, CountsOnceInItsQuests) {
    const CheckpointCase c = GetParam();
    play(c.quest);
    // Raised to 5 so that the first count does not complete the quest before the second visit has
    // been tried.
    qm().CheckPointsInLevel[static_cast<std::size_t>(c.quest)] = 5;
    moveBird(c.at);
    // Going away and coming back enters the checkpoint a second time, which must not count again.
    moveBird(kNowhere);
    moveBird(c.at);
    EXPECT_EQ(GamePlay::CheckPoint, c.counted);
}

// The ally counts in quests 4, 14 and 20 but not in 5 or 18; the nest counts in 18 but not in 4.
INSTANTIATE_TEST_SUITE_P(Quests, CheckpointByQuest,
                         ::testing::Values(CheckpointCase{4, kAlly, 1}, CheckpointCase{14, kAlly, 1}, CheckpointCase{20, kAlly, 1},
                                           CheckpointCase{5, kAlly, 0}, CheckpointCase{18, kNest, 1}, CheckpointCase{18, kAlly, 0},
                                           CheckpointCase{4, kNest, 0}));

TEST_F(InteractionTest, AnAllyCheckpointCompletesItsQuestAndSpawnsTheEffect) {
    play(4);
    moveBird(kAlly);
    EXPECT_NE(Engine::current().findPath("Sparkle"), nullptr);
    // The success panel opens with a delay after the target is met, so the test waits 1.6 s for
    // it.
    run(1.6f);
    EXPECT_TRUE(shown("Canvas/SuccessPanel"));
}

// One row: how the revive is paid for, the coins and health before it, the health and coins after
// it, and whether it goes through. startingHealth is the full amount that the healing share is
// taken from.
struct ReviveCase {
    bool withCoins;
    int coins;
    float startingHealth;
    float currentHealth;
    float healthAfter;
    int coinsAfter;
    bool revived;
};

class Revive : public InteractionTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(Revive, HealsByItsShareOfTheStartingHealthRoundedDown) {
    const ReviveCase c = GetParam();
    play(0, c.coins);
    health().startingHealth = c.startingHealth;
    health().currentHealth = c.currentHealth;
    qm().OpenRevive();
    if (c.withCoins) {
        object("Canvas/RevivePnl/CoinsBtn").getComponent<Button>()->Click();
    } else {
        object("Canvas/RevivePnl/VideoBtn").getComponent<Button>()->Click();
        // The click only asks for the video; the revive comes when its completion is raised.
        RewardedCompletion::raise();
    }
    EXPECT_EQ(coins(), c.coinsAfter);
    EXPECT_FLOAT_EQ(health().currentHealth, c.healthAfter);
    // A refused revive leaves the panel up, opens the shop over it and keeps time stopped.
    EXPECT_EQ(shown("Canvas/RevivePnl"), !c.revived);
    EXPECT_EQ(shown("Canvas/Shop"), !c.revived);
    EXPECT_EQ(Time::timeScale(), c.revived ? 1.0f : 0.0f);
    if (!c.revived) return;
    EXPECT_EQ(bird().tag(), "Player");
    // Paying with coins leaves the bars fuller than watching a video, 0.9 against 0.8.
    EXPECT_FLOAT_EQ(hunger(), c.withCoins ? 0.9f : 0.8f);
    EXPECT_FLOAT_EQ(thirst(), c.withCoins ? 0.9f : 0.8f);
    EXPECT_TRUE(shown("Canvas/GameBtns"));
    EXPECT_TRUE(logged(c.withCoins ? "Revive with coins" : "revive with video"));
}

// Coins cost 500 and heal 70% of the starting health; a video heals 40%. The sum is rounded down,
// not the share alone: 10.7 + 70 = 80.7 gives 80, and -25.5 + 70 = 44.5 gives 44. By video, 10 +
// 39.96 = 49.96 gives 49. Health stops at the starting value, so 50 + 70 gives 100. With 499 coins
// nothing changes.
INSTANTIATE_TEST_SUITE_P(Cases, Revive,
                         ::testing::Values(ReviveCase{true, 499, 100, 10, 10, 499, false}, ReviveCase{true, 500, 100, 10.7f, 80, 0, true},
                                           ReviveCase{true, 800, 100, 50, 100, 300, true}, ReviveCase{true, 500, 99.9f, 10, 79, 0, true},
                                           ReviveCase{true, 500, 100, -25.5f, 44, 0, true}, ReviveCase{false, 0, 99.9f, 10, 49, 0, true},
                                           ReviveCase{false, 0, 100, 90, 100, 0, true}));

TEST_F(InteractionTest, AReviveRightAfterADrinkCountsTheDrinksCoins) {
    // 20 short of the price of 500. A drink pays at least 25, so the revive can be afforded only
    // if those coins are counted.
    play(1, 480);
    moveBird(kWater);
    tap("D");
    run(3.2f);
    const int afterDrink = coins();
    ASSERT_GE(afterDrink, 500);
    qm().OpenRevive();
    gp().HealPlayer(true);
    EXPECT_FALSE(shown("Canvas/RevivePnl"));
    EXPECT_FALSE(shown("Canvas/Shop"));
    EXPECT_EQ(coins(), afterDrink - 500);
}

TEST_F(InteractionTest, DoubleRewardTwiceDoublesTwice) {
    play(0, 100);
    // Completes the quest, leaving a run score of 250 on top of the 100 coins at the start.
    countCheckpoint();
    run(1.6f);
    ASSERT_EQ(qm().currentScore, 250);
    object("Canvas/SuccessPanel/DoubleBtn").getComponent<Button>()->Click();
    // Still 350: the click alone pays nothing.
    EXPECT_EQ(coins(), 350);
    RewardedCompletion::raise();
    // Each completion pays the run's score as it stands and doubles it: 350 + 250 = 600 with the
    // score at 500, then 600 + 500 = 1100 with the score at 1000.
    EXPECT_EQ(coins(), 600);
    EXPECT_EQ(qm().currentScore, 500);
    EXPECT_EQ(coinLabel(), "600") << "the coin label shows the balance";
    EXPECT_EQ(object("Canvas/RunScore").getComponent<Text>()->text, "500") << "the panel shows the run's score";
    RewardedCompletion::raise();
    EXPECT_EQ(coins(), 1100);
    EXPECT_EQ(qm().currentScore, 1000);
    EXPECT_TRUE(logged("double reward"));
}

TEST_F(InteractionTest, AVideoFinishedWhileTheBirdIsInactivePaysNothing) {
    play(0, 0);
    qm().OpenRevive();
    gp().WatchVideo(1);
    // The choice records what the video is for: 1 is the revive here, and 2 is the seller's goods
    // in the tests below.
    EXPECT_EQ(gp().choice, 1);
    bird().setActive(false);
    RewardedCompletion::raise();
    EXPECT_TRUE(shown("Canvas/RevivePnl"));
    // The choice outlasts the time spent inactive, so the next completion still revives the bird.
    bird().setActive(true);
    RewardedCompletion::raise();
    EXPECT_FALSE(shown("Canvas/RevivePnl"));
}

TEST_F(InteractionTest, TheSellerSellsOnceWithCoinsAndCountsACheckpoint) {
    play(0, 300);
    // A target of one lets the single sale complete the quest, which the success panel at the end
    // confirms.
    qm().CheckPointsInLevel[0] = 1;
    // Set by hand in place of flying up to the trader; the buying calls work on whatever this
    // points to.
    gp().Seller = &object("Trader");
    gp().OpenToBuy();
    EXPECT_TRUE(shown("Canvas/SellerPanel"));
    EXPECT_FALSE(flight().enabled());
    EXPECT_TRUE(shown("Bird/EatCam"));
    object("Canvas/SellerPanel/CoinsBtn").getComponent<Button>()->Click();
    // The goods cost 250 coins: 300 - 250 = 50.
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(GamePlay::CheckPoint, 1);
    EXPECT_TRUE(object("Trader").getComponent<Seller>()->Sold);
    EXPECT_TRUE(shown("Canvas/GemsBought"));
    EXPECT_FALSE(shown("Canvas/SellerPanel"));
    EXPECT_TRUE(logged("sold with coins"));
    // A sold seller sells nothing more, for coins or for a video.
    qm().UpdateScore(500);
    gp().OpenToBuy();
    gp().BuyGemsWithCoins();
    gp().WatchVideo(2);
    RewardedCompletion::raise();
    // 50 + 500 = 550, more than enough for another sale, so it is the sold state and not the price
    // that stops it.
    EXPECT_EQ(coins(), 550);
    EXPECT_EQ(GamePlay::CheckPoint, 1);
    EXPECT_FALSE(logged("sold with video"));
    // Closing the panel gives back the flight and the main camera that opening it took away.
    gp().CloseBuyPnl();
    EXPECT_TRUE(flight().enabled());
    EXPECT_TRUE(shown("Bird/MainCam"));
    run(1.6f);
    EXPECT_TRUE(shown("Canvas/SuccessPanel"));
}

TEST_F(InteractionTest, ASellerTheBirdCannotAffordSellsForAVideo) {
    play(0, 100);
    gp().Seller = &object("Trader");
    gp().OpenToBuy();
    gp().BuyGemsWithCoins();
    EXPECT_EQ(coins(), 100);
    // 100 coins do not cover the 250, so the shop opens and the seller stays unsold for the video
    // below.
    EXPECT_TRUE(shown("Canvas/Shop"));
    gp().WatchVideo(2);
    RewardedCompletion::raise();
    EXPECT_EQ(GamePlay::CheckPoint, 1);
    EXPECT_TRUE(object("Trader").getComponent<Seller>()->Sold);
    EXPECT_TRUE(logged("sold with video"));
    // The sale by video leaves the balance alone.
    EXPECT_EQ(coins(), 100);
}

TEST_F(InteractionTest, BuyingWithNoSellerInReachChargesNothing) {
    play(0, 300);
    // No seller has been set in this test; the attempt must report an error before any coins are
    // taken.
    gp().BuyGemsWithCoins();
    EXPECT_EQ(coins(), 300);
    EXPECT_EQ(GamePlay::CheckPoint, 0);
    EXPECT_FALSE(errors.empty());
}

TEST_F(InteractionTest, TheStoredSkinSwitchesItsEffectOnTheBird) {
    // Stored before the level starts, because the skin is applied while it starts.
    Prefs::setInt("setTexture", 1);
    start(0);
    EXPECT_TRUE(shown("Bird/Skins/Gold"));
    // The effect must be pointed at the bird itself and not at the skin object that carries it.
    EXPECT_EQ(object("Bird/Skins/Gold").getComponent<MeshEffect>()->mesh(), &bird());
}

TEST_F(InteractionTest, AStoredSkinOutsideTheListIsReportedAndTheBirdStaysPlain) {
    Prefs::setInt("setTexture", 7);
    start(0);
    EXPECT_FALSE(shown("Bird/Skins/Gold"));
    ASSERT_FALSE(errors.empty());
    // The last error is the one examined, and it must name both the setting and the stored value.
    EXPECT_NE(errors.back().find("\"setTexture\" 7"), std::string::npos) << errors.back();
}

TEST_F(InteractionTest, TheZoomButtonTogglesFlightUnlessTheSpecialAttackIsArmed) {
    play(0);
    gp().zoomInOut(true);
    EXPECT_FALSE(flight().enabled());
    gp().zoomInOut(true);
    EXPECT_TRUE(flight().enabled());
    bird().getComponent<PlayerSpecialAttack>()->ActiveAttack = true;
    // Two calls would normally bring flight back on, as above. With the attack armed it ends up
    // off, so the second call did not restore it.
    gp().zoomInOut(true);
    gp().zoomInOut(true);
    EXPECT_FALSE(flight().enabled());
}

}  // namespace talon::test
