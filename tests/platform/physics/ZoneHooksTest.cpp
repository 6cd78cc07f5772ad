#include "PhysicsScene.h"

#include "platform/physics/Physics.h"

namespace talon::test {
namespace {

using Lines = std::vector<std::string>;

/// A 2 m trigger zone at the origin and a 0.5 m kinematic mover that crosses it along X, half a
/// metre per frame: it overlaps at x = -1, -0.5, 0, 0.5, 1 and has left at 1.5.
class ZoneHooks : public PhysicsScene {
protected:
    ZoneHooks()
        : zone(boxAt("Zone", {0, 0, 0}, Vec3(2.0f), true)),
          mover(moverAt("Mover", {-3, 0, 0})),
          zoneLog(zone.addComponent<HookLog>()),
          moverLog(mover.addComponent<HookLog>()) {}

    /// Moves the mover to its next place, then runs a frame.
    void advance(int count = 1) {
        for (int i = 0; i < count; ++i) {
            mover.translate({0.5f, 0, 0}, true);
            frames(1);
        }
    }

    SceneObject& zone;
    SceneObject& mover;
    HookLog& zoneLog;
    HookLog& moverLog;
};

TEST_F(ZoneHooks, BothSidesGetEnterStayExitInOrderAcrossFrames) {
    advance(3);  // x = -1.5: not yet inside
    EXPECT_TRUE(zoneLog.lines.empty());
    advance(1);  // x = -1: first step inside
    EXPECT_EQ(zoneLog.lines, (Lines{"enter Mover", "stay Mover"}));
    EXPECT_EQ(moverLog.lines, (Lines{"enter Zone", "stay Zone"}));
    advance(5);  // up to 1.5: out again
    const Lines zoneSide{"enter Mover", "stay Mover", "stay Mover", "stay Mover", "stay Mover", "stay Mover", "exit Mover"};
    EXPECT_EQ(zoneLog.lines, zoneSide);
    EXPECT_EQ(moverLog.lines.size(), zoneSide.size());
    EXPECT_EQ(moverLog.lines.back(), "exit Zone");
    advance(2);
    EXPECT_EQ(zoneLog.lines.size(), zoneSide.size()) << "nothing after the exit";
}

TEST_F(ZoneHooks, DisabledBehaviourGetsNoZoneHooksUntilEnabled) {
    auto& late = zone.addComponent<HookLog>();
    late.setEnabled(false);
    advance(5);  // inside since x = -1
    EXPECT_TRUE(late.lines.empty());
    EXPECT_EQ(zoneLog.lines, (Lines{"enter Mover", "stay Mover", "stay Mover"}));
    late.setEnabled(true);
    advance(4);  // the stay at 1, then the exit at 1.5
    EXPECT_EQ(late.lines, (Lines{"stay Mover", "stay Mover", "stay Mover", "exit Mover"}));
}

// Every way a collider leaves the world ends its pairs without an exit, on both sides.
TEST_F(ZoneHooks, MoverLeavingTheWorldInsideDropsThePairWithoutExit) {
    struct Case {
        const char* name;
        void (*leave)(Engine&, SceneObject& mover);
    };
    const Case cases[] = {
        {"deactivated", [](Engine&, SceneObject& m) { m.setActive(false); }},
        {"collider disabled", [](Engine&, SceneObject& m) { m.getComponent<Collider>()->setEnabled(false); }},
        {"collider destroyed", [](Engine& e, SceneObject& m) {
             e.destroy(*m.getComponent<Collider>());
             e.frame(0);  // runs the destruction queue, no physics step
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mover.setPosition({-3, 0, 0});
        frames(1);
        zoneLog.lines.clear();
        moverLog.lines.clear();
        advance(4);  // inside since x = -1
        c.leave(engine, mover);
        advance(6);  // through the zone and out
        EXPECT_EQ(zoneLog.lines, (Lines{"enter Mover", "stay Mover"}));
        EXPECT_EQ(moverLog.lines, (Lines{"enter Zone", "stay Zone"}));
        if (!mover.getComponent<Collider>()) mover.addComponent<BoxCollider>().setSize(Vec3(0.5f));
        mover.getComponent<Collider>()->setEnabled(true);
        mover.setActive(true);
    }
}

TEST_F(ZoneHooks, ReactivatedInsideEntersAgain) {
    advance(4);  // x = -0.5
    mover.setActive(false);
    frames(1);
    mover.setActive(true);
    frames(1);
    EXPECT_EQ(zoneLog.lines, (Lines{"enter Mover", "stay Mover", "enter Mover", "stay Mover"}));
}

// A hook that destroys the other object: the rest of the step's hooks for it are skipped.
TEST_F(ZoneHooks, HookMayDestroyTheOtherObject) {
    struct Eater : Behaviour {
        void OnZoneEnter(Collider& other) override { Engine::current().destroyImmediate(other.object()); }
    };
    zone.addComponent<Eater>();
    auto& afterEater = zone.addComponent<HookLog>();
    Ref<SceneObject> alive(mover);
    for (int i = 0; i < 6 && alive; ++i) advance(1);
    EXPECT_FALSE(alive);
    // The log before the eater saw the enter; nothing ran after it, on either object.
    EXPECT_EQ(zoneLog.lines, (Lines{"enter Mover"}));
    EXPECT_TRUE(afterEater.lines.empty());
    frames(2);
    EXPECT_EQ(zoneLog.lines.size(), 1u);
}

TEST_F(ZoneHooks, IgnoredPairRaisesNoHooks) {
    Physics::IgnoreCollision(*zone.getComponent<Collider>(), *mover.getComponent<Collider>());
    advance(6);
    EXPECT_TRUE(zoneLog.lines.empty());
    EXPECT_TRUE(moverLog.lines.empty());
    Physics::IgnoreCollision(*zone.getComponent<Collider>(), *mover.getComponent<Collider>(), false);
    advance(1);
    EXPECT_EQ(zoneLog.lines, (Lines{"enter Mover", "stay Mover"}));
}

// Ignoring from inside a hook stops the same step's remaining hooks of the pair and the exit.
TEST_F(ZoneHooks, IgnoringFromAnEnterHookStopsTheRestAtOnce) {
    struct Ignorer : Behaviour {
        void OnZoneEnter(Collider& other) override { Physics::IgnoreCollision(*object().getComponent<Collider>(), other); }
    };
    mover.addComponent<Ignorer>();
    advance(9);
    EXPECT_EQ(zoneLog.lines, (Lines{"enter Mover"}));
    EXPECT_EQ(moverLog.lines, (Lines{"enter Zone"}));
}

// Each behaviour gets the hooks its type (or a base of it) overrides, and a behaviour that a
// hook adds, or destroys, counts from the next call on, also within the same step.
TEST_F(ZoneHooks, HooksReachTheBehavioursThatTakeThemAsComponentsComeAndGo) {
    struct StayCounter : Behaviour {
        int stays = 0;
        void OnZoneStay(Collider&) override { ++stays; }
    };
    struct InheritedLog : HookLog {};
    struct Adder : Behaviour {
        HookLog* added = nullptr;
        void OnZoneEnter(Collider& other) override { added = &other.object().addComponent<HookLog>(); }
    };
    auto& stays = zone.addComponent<StayCounter>();
    auto& inherited = zone.addComponent<InheritedLog>();
    auto& adder = mover.addComponent<Adder>();
    advance(4);  // x = -1: enter and stay
    ASSERT_NE(adder.added, nullptr);
    EXPECT_EQ(adder.added->lines, (Lines{"stay Mover"})) << "added by the mover's enter hook, before the stay";
    EXPECT_EQ(inherited.lines, zoneLog.lines);
    EXPECT_EQ(stays.stays, 1);

    Engine::current().destroy(static_cast<Component&>(inherited));
    frames(1);
    advance(1);
    EXPECT_EQ(stays.stays, 3);
    EXPECT_EQ(zoneLog.lines.size(), 4u);
}

// Colliders moved by one Rigidbody (on its object and below it) never meet each other, while
// a collider below a Rigidbody follows it kinematically and so meets static zones.
TEST_F(PhysicsScene, CollidersOfOneRigidbodyNeverMeetEachOther) {
    SceneObject& bird = moverAt("Bird", {0, 0, 0}, Vec3(1.0f));
    auto& reach = bird.addComponent<SphereCollider>();
    reach.setIsTrigger(true);
    reach.setRadius(1.0f);
    SceneObject& wing = engine.createObject("Wing");
    wing.setParent(&bird);
    wing.addComponent<SphereCollider>().setIsTrigger(true);
    auto& birdLog = bird.addComponent<HookLog>();
    auto& wingLog = wing.addComponent<HookLog>();
    SceneObject& post = boxAt("Post", {5, 0, 0});
    frames(3);
    EXPECT_TRUE(birdLog.lines.empty());
    EXPECT_TRUE(wingLog.lines.empty());
    bird.setPosition({5, 0, 0});
    frames(1);
    EXPECT_EQ(birdLog.lines, (Lines{"enter Post", "stay Post"}));
    EXPECT_EQ(wingLog.lines, (Lines{"enter Post", "stay Post"}));
    EXPECT_EQ(post.getComponent<Collider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(wing.getComponent<Collider>()->attachedRigidbody(), bird.getComponent<Rigidbody>());
}

}  // namespace
}  // namespace talon::test
