// The special attack: arming, touch selection through the main camera, the dive, the contact
// at half speed, the kill, the carry in the carrying quests, the charges kept under "Attack",
// the button's recharge, and the in-level shop's attack packs.
#include "CombatFixture.h"

#include "platform/anim/Animator.h"
#include "platform/core/Clock.h"
#include "platform/packages/PurchaseShop.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "player/BaldEagleUserControllerScript.h"
#include "player/PlayerSpecialAttack.h"
#include "quest/EnemyTarget.h"

namespace talon::test {

// Shared steps for the special attack tests. `ready()` builds the scene, `diveAtWolf()` takes it
// from arming to the dive, and `untilContact()` runs on to the slowdown, so they are called in
// that order. The lookups go by scene path on each call, so "Creatures/Wolf" only works while the
// wolf still hangs under "Creatures".
class SpecialAttackTest : public CombatTest {
protected:
    /// The combat scene with `charges` stored, playing `quest`, with the button refilled.
    void ready(int charges = 2, int quest = 0) {
        // The charges and quest are stored before `arena()` builds the scene, so the special
        // attack finds them when it starts. Quest 0 is not written, which leaves the stored
        // default.
        Prefs::setInt("Attack", charges);
        if (quest != 0) Prefs::setInt("currentQuest", quest);
        arena(false);
        // A refill takes twenty frames, and half a second covers them. Without this wait the
        // button would still refuse presses.
        run(0.5f);
    }
    PlayerSpecialAttack& special() { return component<PlayerSpecialAttack>("Bird"); }
    Animator& animator() { return component<Animator>("Bird"); }
    Button& button() { return component<Button>("Canvas/AttackBtn"); }
    float fill() { return component<UiImage>("Canvas/AttackBtn").fillAmount(); }
    bool marked(const std::string& creatureName) { return object("Creatures/" + creatureName + "/Marker").activeSelf(); }
    bool shown(const std::string& path) { return object(path).activeSelf(); }
    BoxCollider& box(const std::string& creatureName) { return component<BoxCollider>("Creatures/" + creatureName); }
    /// Where a creature appears on the main camera's screen.
    Vec2 onScreen(const std::string& creatureName) {
        // The point's depth is dropped, as a touch has only screen coordinates.
        const Vec3 p = Camera::main()->WorldToScreenPoint(object("Creatures/" + creatureName).position());
        return Vec2(p.x, p.y);
    }
    /// Arms selection and touches the wolf.
    void diveAtWolf() {
        // One call arms and a second would disarm, so this helper expects selection to be off when
        // it is called. It returns void because the ASSERT macros need that.
        special().Activate_Deacivate_Targets();
        ASSERT_TRUE(special().ActiveAttack);
        touch(onScreen("Wolf"));
        ASSERT_TRUE(special().Attack);
    }
    /// Runs until the dive reaches the creature (the time scale drops).
    void untilContact() { ASSERT_TRUE(runUntil([] { return Time::timeScale() < 1; }, 5)); }
};

// Each value names one condition that is enough on its own to keep the attack from arming.
enum class Refusal { OnTheGround, Carrying, NoCharges, NoMarkedCreature };

class ArmingRefused : public SpecialAttackTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ArmingRefused, LeavesSelectionMarkersAndFlightAlone) {
    // Starts from a state in which arming would work, so that the single change made in the switch
    // is what causes the refusal.
    ready();
    switch (GetParam()) {
        case Refusal::OnTheGround: flight().isFlying = false; break;
        case Refusal::Carrying: flight().Picked = true; break;
        case Refusal::NoCharges: special().remainaingAttacks = 0; break;
        case Refusal::NoMarkedCreature:
            // Removes the EnemyTarget components and leaves the creatures in place, so the wolf's
            // marker object still exists to be checked below.
            for (auto* target : Engine::current().findObjectsOfType<EnemyTarget>()) Engine::current().destroy(*target);
            frame();
            break;
    }
    special().Activate_Deacivate_Targets();
    EXPECT_FALSE(special().ActiveAttack);
    EXPECT_FALSE(marked("Wolf"));
    // Arming normally switches the flight controller off, so finding it on shows that the refusal
    // came before that step.
    EXPECT_TRUE(flight().enabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, ArmingRefused,
                         ::testing::Values(Refusal::OnTheGround, Refusal::Carrying, Refusal::NoCharges, Refusal::NoMarkedCreature));

// The same method arms and disarms: the first call turns selection on, the second undoes both the
// markers and the hold on flight.
TEST_F(SpecialAttackTest, ArmingShowsEveryMarkerAndHoldsFlightDisarmingRestoresBoth) {
    ready();
    special().Activate_Deacivate_Targets();
    EXPECT_TRUE(special().ActiveAttack);
    EXPECT_TRUE(marked("Wolf"));
    EXPECT_TRUE(marked("Hare"));
    EXPECT_FALSE(flight().enabled());
    special().Activate_Deacivate_Targets();
    EXPECT_FALSE(special().ActiveAttack);
    EXPECT_FALSE(marked("Wolf"));
    EXPECT_TRUE(flight().enabled());
}

// An open zoom panel affects just the flight controller; selection itself still arms.
TEST_F(SpecialAttackTest, WithTheZoomPanelOpenArmingLeavesTheFlightControllerAsItIs) {
    ready();
    object("Canvas/ZoomPnl").setActive(true);
    special().Activate_Deacivate_Targets();
    EXPECT_TRUE(special().ActiveAttack);
    EXPECT_TRUE(flight().enabled());
}

TEST_F(SpecialAttackTest, TheArmButtonIsTheSpecialAttackButton) {
    ready();
    ASSERT_TRUE(button().interactable);
    // `Click()` reports whether the press was accepted; it gives false for a button that is not
    // interactable.
    EXPECT_TRUE(button().Click());
    EXPECT_TRUE(special().ActiveAttack);
}

TEST_F(SpecialAttackTest, TouchesOnAnythingButAMarkedCreatureOnlyLog) {
    ready();
    // This touch comes before arming, so the "ray" line must be missing here and appear only after
    // the armed touch on the deer.
    touch(onScreen("Wolf"));
    EXPECT_FALSE(logged("ray")) << "selection is not armed";
    special().Activate_Deacivate_Targets();
    frame();
    touch(onScreen("Deer"));
    EXPECT_TRUE(logged("ray"));
    EXPECT_TRUE(logged("Deer"));
    frame();
    touch(Vec2(960, 1070));
    EXPECT_FALSE(special().Attack);
    EXPECT_TRUE(special().ActiveAttack);
    // A dive switches off its target's collider, so the deer's box still being on is further proof
    // that no dive began.
    EXPECT_TRUE(box("Deer").enabled());
}

TEST_F(SpecialAttackTest, ATouchOnTheMarkedCreatureStartsTheDiveUnderTheCinematicCamera) {
    ready();
    diveAtWolf();
    // Selection ends as the dive begins: `ActiveAttack` goes false while `Attack` is true.
    EXPECT_FALSE(special().ActiveAttack);
    EXPECT_FALSE(marked("Wolf")) << "markers off again";
    EXPECT_TRUE(flight().enabled());
    EXPECT_TRUE(animator().GetBool("StartAttack"));
    EXPECT_TRUE(shown("DiveCam"));
    EXPECT_TRUE(shown("DiveCam/SpeedLines"));
    EXPECT_FALSE(shown("MainCam"));
    EXPECT_FALSE(box("Wolf").enabled());
    EXPECT_FALSE(shown("Canvas/MainPnl"));
    EXPECT_FALSE(shown("Canvas/AttackBtn"));
    EXPECT_FALSE(component<Canvas>("Canvas/Map").enabled());
    int wolfLines = 0;
    // Adds 1 for a line that is exactly "Wolf"; longer lines that merely contain the name do not
    // count.
    for (auto& line : infos) wolfLines += line == "Wolf";
    EXPECT_EQ(wolfLines, 2);
    const float before = glm::distance(bird().position(), object("Creatures/Wolf").position());
    run(0.2f);
    // More than 2 units closer in 0.2 s means the dive averages over 10 units a second.
    EXPECT_LT(glm::distance(bird().position(), object("Creatures/Wolf").position()), before - 2.0f);
}

// Follows the sequence step by step from contact: the effect at 1 s, the damage at 2 s, normal
// speed at 3 s, then the camera's return, and the charge spent at 6 s. The steps are checked in
// order, so a wait that changes shifts the checks after it.
TEST_F(SpecialAttackTest, TheContactKillsWithAHundredAtHalfSpeedAndSpendsOneChargeSixSecondsLater) {
    ready(2);
    diveAtWolf();
    untilContact();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FALSE(special().Attack);
    EXPECT_FALSE(animator().GetBool("StartAttack"));
    EXPECT_TRUE(animator().GetBool("EndAttack"));
    EXPECT_FALSE(shown("DiveCam/SpeedLines"));
    EXPECT_LT(glm::distance(bird().position(), object("Creatures/Wolf").position()), 2.0f);
    // Unscaled time is used because game time runs at half speed after contact: 3 s here are only
    // 1.5 s of game time.
    const float contact = Time::unscaledTime();
    const Vec3 camFrom = object("DiveCam").position();

    run(1.0f);
    EXPECT_EQ(copies("Strike"), 0);
    run(0.05f);
    EXPECT_EQ(copies("Strike"), 1) << "the hit effect a second after contact";
    EXPECT_EQ(soundCount("one_shot", "strike"), 1);
    // The hit effect and the damage are separate steps, so the wolf still has full health when the
    // effect appears.
    EXPECT_EQ(creature("Wolf").health(), 100);
    // Each wait may end up to a frame late.
    const auto since = [&](float nominal, int waits) {
        // The window opens at the nominal time and widens by one frame per wait passed so far.
        // `since(3.0f, 3)` accepts 3.0 s up to 3.0 s plus three frames, with a millisecond of
        // rounding room at both ends.
        const float t = Time::unscaledTime() - contact;
        return t >= nominal - 1e-3f && t <= nominal + static_cast<float>(waits) * kFrame + 1e-3f;
    };
    ASSERT_TRUE(runUntil([&] { return creature("Wolf").isDead(); }, 1.1f));
    EXPECT_TRUE(since(2.0f, 2)) << Time::unscaledTime() - contact;
    EXPECT_EQ(creature("Wolf").health(), 0);
    EXPECT_GT(glm::distance(object("DiveCam").position(), camFrom), 0.1f) << "the cinematic camera orbits";
    ASSERT_TRUE(runUntil([] { return Time::timeScale() == 1; }, 1.1f));
    EXPECT_TRUE(since(3.0f, 3)) << Time::unscaledTime() - contact;
    EXPECT_FALSE(box("Wolf").enabled()) << "off for the whole sequence";

    ASSERT_TRUE(runUntil([&] { return shown("MainCam"); }, 2.6f));
    EXPECT_FALSE(shown("DiveCam"));
    EXPECT_FALSE(animator().GetBool("EndAttack"));
    // The orbit moved the camera, so it has to be put back exactly at its stored local position,
    // not just near it.
    EXPECT_EQ(object("DiveCam").localPosition(), special().camInitialPos);
    EXPECT_TRUE(box("Wolf").enabled()) << "quest 0 does not carry the kill";
    EXPECT_TRUE(component<BaldEagleUserControllerScript>("Bird").enabled());
    // The charge is still there when the main camera returns; it is spent in a later step of the
    // sequence.
    EXPECT_EQ(special().remainaingAttacks, 2);

    ASSERT_TRUE(runUntil([&] { return special().remainaingAttacks == 1; }, 0.6f));
    EXPECT_TRUE(since(6.0f, 5)) << Time::unscaledTime() - contact;
    EXPECT_EQ(Prefs::getInt("Attack"), 1);
    EXPECT_EQ(component<Text>("Canvas/AttacksLeft").text, "1");
    EXPECT_TRUE(shown("Canvas/AttackBtn"));
    EXPECT_TRUE(shown("Canvas/MainPnl"));
    EXPECT_TRUE(component<Canvas>("Canvas/Map").enabled());
    EXPECT_FALSE(flight().isGrounded);
    // Spending a charge starts a new refill, so the button comes back visible but not yet
    // pressable.
    EXPECT_FALSE(button().interactable);
    run(0.5f);
    EXPECT_TRUE(button().interactable);
}

TEST_F(SpecialAttackTest, InACarryingQuestTheKillEndsUnderThePickPointAndKeepsTheBirdFromLanding) {
    ready(1, 6);
    // The reference is taken before the kill, because the wolf ends up under "Bird/PickPoint" and
    // its old path no longer leads to it.
    SceneObject& wolf = object("Creatures/Wolf");
    diveAtWolf();
    untilContact();
    ASSERT_TRUE(runUntil([&] { return special().remainaingAttacks == 0; }, 6.5f));
    EXPECT_EQ(wolf.parent(), &object("Bird/PickPoint"));
    EXPECT_EQ(wolf.localPosition(), Vec3(0));
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(wolf.localRotation(), identityRotation())), 1, 1e-6f);
    EXPECT_TRUE(flight().Picked);
    EXPECT_TRUE(animator().GetBool("Picked"));
    EXPECT_FALSE(wolf.getComponent<BoxCollider>()->enabled());
    EXPECT_EQ(special().remainaingAttacks, 0);
    // With the last charge gone the button shows full but refuses presses, the same state as a
    // level started with no charges.
    EXPECT_FLOAT_EQ(fill(), 1);
    EXPECT_FALSE(button().interactable);
    run(1);
    EXPECT_FALSE(flight().isGrounded) << "carrying, the ground ray lands nothing";
}

TEST_F(SpecialAttackTest, ACreatureGoneBeforeContactEndsTheDiveWithoutSpendingACharge) {
    ready(2);
    diveAtWolf();
    // The wolf disappears while the bird is still on its way, so the slowdown, the kill and the
    // spending of a charge must not happen, and the cameras and panels must come back at once.
    Engine::current().destroy(object("Creatures/Wolf"));
    run(0.1f);
    EXPECT_FALSE(special().Attack);
    EXPECT_FALSE(animator().GetBool("StartAttack"));
    EXPECT_TRUE(shown("MainCam"));
    EXPECT_FALSE(shown("DiveCam"));
    EXPECT_TRUE(shown("Canvas/AttackBtn"));
    EXPECT_TRUE(shown("Canvas/MainPnl"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(special().remainaingAttacks, 2);
    EXPECT_EQ(Prefs::getInt("Attack"), 2);
}

TEST_F(SpecialAttackTest, ADiveThatLosesItsCreatureAfterTheZoomGivesTheBirdBackToTheStick) {
    ready(2);
    // The zoom button before arming: the zoom panel opens and the flight controller goes off, so
    // arming leaves it off for the whole dive.
    object("Canvas/ZoomPnl").setActive(true);
    flight().setEnabled(false);
    diveAtWolf();
    // Confirms that the dive did not switch the controller on by itself; otherwise the check after
    // the lost target would prove nothing.
    ASSERT_FALSE(flight().enabled());
    Engine::current().destroy(object("Creatures/Wolf"));
    run(0.1f);
    ASSERT_FALSE(special().Attack);
    // The aborted dive turns the controller on even though it was off before arming. Merely
    // restoring the earlier state would leave the bird without control.
    EXPECT_TRUE(flight().enabled());
    EXPECT_TRUE(component<BaldEagleUserControllerScript>("Bird").enabled());

    const Vec3 from = bird().position();
    const float speedBefore = flight().forwardSpeed;
    axis("Vertical", 1);
    run(2);
    EXPECT_GT(flight().forwardSpeed, speedBefore + 1) << "full stick speeds the bird up";
    EXPECT_GT(glm::distance(bird().position(), from), 1.0f) << "and it flies on";
}

TEST_F(SpecialAttackTest, NoChargesAtStartShowsAFullButtonThatCannotBePressed) {
    ready(0);
    // With no charges there is nothing to refill, so the fill stands at 1, and only `interactable`
    // tells this state from a ready button.
    EXPECT_FLOAT_EQ(fill(), 1);
    EXPECT_FALSE(button().interactable);
    EXPECT_EQ(component<Text>("Canvas/AttacksLeft").text, "0");
    EXPECT_FALSE(button().Click());
}

TEST_F(SpecialAttackTest, ARefillFromEmptyTakesTwentySteps) {
    // Builds the scene without `ready()`, whose half-second wait would run past the refill that is
    // being counted here.
    Prefs::setInt("Attack", 1);
    arena(false);
    EXPECT_TRUE(logged("refill"));
    EXPECT_FLOAT_EQ(fill(), 0);
    for (int i = 0; i < 19; ++i) frame();
    EXPECT_FALSE(button().interactable);
    // Each frame adds 1/20, so 19 frames give 19 * 0.05 = 0.95 and the twentieth reaches 1. The
    // tolerance covers the rounding of repeated float sums.
    EXPECT_NEAR(fill(), 0.95f, 1e-5f);
    frame();
    EXPECT_FLOAT_EQ(fill(), 1);
    EXPECT_TRUE(button().interactable);
}

TEST_F(SpecialAttackTest, AnAttackPackAfterTheLastChargeRestartsTheRefill) {
    ready(0);
    // Exactly the price of one attack pack, so the purchase empties the balance and the later
    // "Feather" is refused.
    Currency::setFunds("coins", 300);
    object("Canvas/Shop").setActive(true);
    ASSERT_TRUE(component<PurchaseShop>("Canvas/Shop").Buy("AttackPack"));
    EXPECT_EQ(special().remainaingAttacks, 2);
    EXPECT_EQ(Prefs::getInt("Attack"), 2);
    EXPECT_EQ(component<Text>("Canvas/AttacksLeft").text, "2");
    // The empty button stood at a full fill of 1; the pack drops it to 0 so that the refill runs
    // again before the button can be pressed.
    EXPECT_FLOAT_EQ(fill(), 0);
    EXPECT_FALSE(button().interactable);
    run(0.5f);
    EXPECT_TRUE(button().interactable);
    EXPECT_FALSE(component<PurchaseShop>("Canvas/Shop").Buy("Feather")) << "no coins left";
    EXPECT_EQ(special().remainaingAttacks, 2);
}

}  // namespace talon::test
