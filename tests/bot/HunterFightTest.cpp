// The fight against creatures that run at the bird, on hand-made views of the screen: which
// creatures count as hunters, what the bird does on the ground beside one, how it gets out of a
// spin, and its retreat when low on health. The shipped quests themselves are played in AutoplayTest.
#include "bot/AutoplayBot.h"
#include "bot/HunterFight.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace talon::bot_tests {
namespace {

using json = nlohmann::json;

SceneView::Thing creature(Vec3 at) { return {"Wolf", "Wolf#1", at, {0, 0}, false}; }

SceneView standing(Vec3 forward = {0, 0, 1}) {
    SceneView view;
    view.birdShown = true;
    view.birdForward = forward;
    view.pose = SceneView::Pose::OnGround;
    view.heightAboveGround = 0.25f;
    return view;
}

/// A bot whose steps are kept, with a fight of its own.
struct Fighter {
    std::vector<json> steps;
    AutoplayBot bot{[this](json step) { steps.push_back(std::move(step)); }, 240};
    HunterFight fight{bot};

    bool did(const json& step) const { return std::find(steps.begin(), steps.end(), step) != steps.end(); }
};

TEST(HunterFightTest, OnlyACreatureRunningAtTheBirdIsAHunter) {
    struct Case {
        const char* what;
        Vec3 velocity;  // m/s, the bird standing at the origin and the creature 10 m north of it
        bool hunter;
    };
    for (const Case& c : {Case{"runs at the bird", {0, 0, -4.5f}, true}, Case{"walks at the bird", {0, 0, -1.5f}, false},
                          Case{"runs away", {0, 0, 4.5f}, false}, Case{"runs past", {4.5f, 0, 0}, false},
                          Case{"is moved by the game (a respawn)", {0, 0, -40.0f}, false}}) {
        SCOPED_TRACE(c.what);
        Fighter f;
        SceneView view = standing();
        view.creatures = {creature({0, 0, 10})};
        f.fight.watch(0, view);
        view.creatures = {creature(Vec3(0, 0, 10) + c.velocity * 0.5f)};
        f.fight.watch(0.5, view);
        EXPECT_EQ(f.fight.isHunter("Wolf#1"), c.hunter);
        EXPECT_EQ(f.fight.chasing("Wolf#1"), c.hunter);
    }
}

TEST(HunterFightTest, OnTheGroundTheBirdStrikesAHunterAheadAndTakesOffFromOneBeside) {
    for (const bool ahead : {true, false}) {
        SCOPED_TRACE(ahead ? "ahead" : "beside");
        Fighter f;
        SceneView view = standing();
        // It ran in and stopped to bite, 1.8 m off.
        const Vec3 stop = ahead ? Vec3(0, 0, 1.8f) : Vec3(1.8f, 0, 0);
        view.creatures = {creature(stop + Vec3(0, 0, 3))};
        f.fight.watch(0, view);
        view.creatures = {creature(stop)};
        f.fight.watch(0.6, view);
        ASSERT_TRUE(f.fight.isHunter("Wolf#1"));
        if (ahead) view.inFront = "Wolf#1";
        for (int frame = 0; frame < 50; ++frame) f.fight.fight(2 + frame * 0.02, view, view.creatures[0]);
        EXPECT_EQ(f.did({{"tap", "Fire1"}}), ahead);
        EXPECT_EQ(f.did({{"tap", "Jump"}}), !ahead) << "the bird cannot turn on foot";
    }
}

TEST(HunterFightTest, ABirdKnockedIntoASpinComesDown) {
    // Turning at the stick's 20 degrees a second holds its height; at 300 it is a spin.
    for (const float degreesPerSecond : {20.0f, 300.0f}) {
        SCOPED_TRACE(degreesPerSecond);
        Fighter f;
        SceneView view = standing();
        view.pose = SceneView::Pose::Flying;
        view.birdPosition = {0, 1.1f, 0};
        view.heightAboveGround = 1.1f;
        // The bird turns away from it, so it never comes ahead.
        view.creatures = {creature({-5, 0, 0})};
        for (int frame = 0; frame < 40; ++frame) {
            const float heading = glm::radians(degreesPerSecond * static_cast<float>(frame) * 0.02f);
            view.birdForward = {std::sin(heading), 0, std::cos(heading)};
            const double t = 5 + frame * 0.02;
            f.fight.watch(t, view);
            f.fight.fight(t, view, view.creatures[0]);
        }
        EXPECT_EQ(f.did({{"press", "N"}}), degreesPerSecond > 100);
    }
}

TEST(HunterFightTest, LowOnHealthTheBirdClimbsOutOfReachUntilItHasHealed) {
    Fighter f;
    SceneView view = standing();
    view.pose = SceneView::Pose::Flying;
    view.birdPosition = {0, 1.1f, 0};
    view.heightAboveGround = 1.1f;
    view.creatures = {creature({0, 0, 1.2f})};
    view.health = 0.3f;
    auto play = [&](double from) {
        for (int frame = 0; frame < 10; ++frame) {
            f.fight.watch(from + frame * 0.02, view);
            f.fight.fight(from + frame * 0.02, view, view.creatures[0]);
        }
    };
    play(5);
    EXPECT_TRUE(f.did({{"press", "U"}}));
    EXPECT_FALSE(f.did({{"tap", "Fire1"}}));

    // Healed, 4 m up: off again to shake the hunter off and fight on.
    view.birdPosition = {0, 4, 0};
    view.health = 0.85f;
    f.steps.clear();
    play(40);
    EXPECT_TRUE(f.did({{"axis", "Vertical"}, {"value", 1.0f}}));
}

}  // namespace
}  // namespace talon::bot_tests
