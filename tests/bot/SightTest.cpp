/*
 * Checks what the bot may know of a level and what it does with that knowledge. The Sight tests
 * build a small world in a real engine, change it and call look(), which moves the clock on by
 * 0.02 s and turns the world into a SceneView. Sight keeps memory between looks, so the number and
 * order of looks are part of each test, even where a result is dropped. The AutoplayBot tests need
 * no engine: they hand the bot SceneViews made by hand and read the JSON steps it sends back.
 */
#include "bot/AutoplayBot.h"
#include "bot/Sight.h"
#include "platform/core/EmptySceneSource.h"
#include "platform/core/Engine.h"
#include "platform/packages/Minimap.h"
#include "platform/packages/MinimapItem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talon {
namespace {

// A camera at 3 m looking north (+z) over flat ground, as the level's orbit camera does.
struct Field {
    // The render library is registered and the scene loaded before any object is made. The
    // ground's box stands at y = -2 and is 2 high, so its top lies at y = 0, where the hares
    // stand.
    Field() {
        registerRenderLibrary();
        engine.setSceneSource(&source);
        engine.loadSceneNow("Test");
        camera = &shape("MainCamera", "MainCamera", {0, 3, 0}, {0, 0, 0}).addComponent<Camera>();
        shape("Ground", "Terrain", {0, -2, 0}, {400, 2, 400});
    }
    /// An object standing at `at` with a drawn box of `size` (none when zero) on a child, as the
    /// level's things are.
    SceneObject& shape(const std::string& name, const std::string& tag, Vec3 at, Vec3 size) {
        SceneObject& o = engine.createObject(name);
        o.setTag(tag);
        o.setPosition(at);
        // Only x is tested, so a size of zero makes an object with no body to draw, as for the
        // camera and the bird.
        if (size.x > 0) {
            SceneObject& body = engine.createObject("Body");
            body.setParent(&o, false);
            // Lifted by half its height, so that the box rests on the object's position and is not
            // sunk halfway into it.
            body.setLocalPosition({0, size.y / 2, 0});
            body.setLocalScale(size);
            body.addComponent<MeshRenderer>();
        }
        return o;
    }
    SceneObject& hare(Vec3 at) { return shape("Hare", "Respawn", at, {0.5f, 0.5f, 0.8f}); }
    void turnCamera(float yawDegrees) { camera->object().setEulerAngles({0, yawDegrees, 0}); }
    void showCoins(int coins) {
        // The label is made on the first call and only rewritten later, so a test that never calls
        // this has no coins label at all.
        if (!coinsLabel) {
            SceneObject& canvas = engine.createObject("Canvas");
            SceneObject& buttons = engine.createObject("GameBtns");
            buttons.setParent(&canvas, false);
            SceneObject& label = engine.createObject("Coins");
            label.setParent(&buttons, false);
            coinsLabel = &label.addComponent<Text>();
        }
        coinsLabel->text = std::to_string(coins);
    }

    // Declared before the engine, which is given its address, so that it is destroyed after the
    // engine.
    EmptySceneSource source;
    Engine engine;
    Camera* camera = nullptr;
    Text* coinsLabel = nullptr;
    Sight sight;
    double t = 0;
    // Each call is one frame for Sight: 50 calls make one second. Time moves on even when the
    // scene stands still, which the tests of poses and of fresh bodies rely on.
    SceneView look() { return sight.look(engine, t += 0.02); }
};

class SightTest : public ::testing::Test, public Field {};

TEST(Sight, SeesWhatTheCameraShowsAndNothingElse) {
    struct Case {
        const char* what;
        Vec3 at;
        bool hill;
        bool seen;
    } cases[] = {
        {"ahead in the open", {0, 0, 30}, false, true},
        {"behind a hill", {0, 0, 60}, true, false},
        {"behind the camera", {0, 0, -30}, false, false},
        {"off the side of the view", {60, 0, 10}, false, false},
        {"past the distance a hare can be picked out", {0, 0, 300}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row gets its own Field, because Sight would carry a creature seen in one row over
        // into the next.
        Field field;
        // The line from the camera at 3 m to the hare at z = 60 passes z = 40 about 1.2 m above
        // the ground, well below the hill's top at 8 m.
        if (c.hill) field.shape("Hill", "Terrain", {0, 0, 40}, {60, 8, 10});
        field.hare(c.at);
        const SceneView view = field.look();
        ASSERT_EQ(view.creatures.size(), c.seen ? 1u : 0u);
        if (c.seen) {
            EXPECT_EQ(view.creatures[0].kind, "Hare");
            EXPECT_TRUE(view.creatures[0].onScreen);
        }
    }
}

TEST_F(SightTest, RemembersWhereAThingWasSeenUntilItsPlaceIsSeenEmpty) {
    shape("Hill", "Terrain", {0, 0, 50}, {60, 8, 10});
    SceneObject& seen = hare({0, 0, 30});
    const std::string id = look().creatures.at(0).id;

    // Looking away, the hare runs off: it is remembered where it was, off screen.
    turnCamera(180);
    // Moved while the camera looks south, so Sight can't follow it. The new place is behind the
    // hill at z = 50, which keeps the hare hidden when the camera turns back.
    seen.setPosition({0, 0, 80});
    SceneView away = look();
    ASSERT_EQ(away.creatures.size(), 1u);
    EXPECT_EQ(away.creatures[0].id, id);
    EXPECT_FALSE(away.creatures[0].onScreen);
    EXPECT_FLOAT_EQ(away.creatures[0].position.z, 30);

    // Looking back, the spot is empty, and the hare is behind the hill.
    turnCamera(0);
    EXPECT_TRUE(look().creatures.empty()) << "forgotten once its place is in view and empty";
}

// Both hares share a name and a tag, so position is all that tells them apart. The first moves
// about 0.14 m and stays nearly 4 m from where the second was, so each must keep its id.
TEST_F(SightTest, TellsThingsApartByWhereTheyMove) {
    SceneObject& first = hare({-2, 0, 30});
    SceneObject& second = hare({2, 0, 30});
    SceneView view = look();
    ASSERT_EQ(view.creatures.size(), 2u);
    // The order of the list is not relied on: the left hare is picked by the sign of x, here and
    // after the move.
    const std::string left = view.creatures[0].position.x < 0 ? view.creatures[0].id : view.creatures[1].id;
    first.setPosition({-1.9f, 0, 30.1f});
    second.setPosition({2.1f, 0, 30});
    view = look();
    ASSERT_EQ(view.creatures.size(), 2u);
    const auto& moved = view.creatures[0].position.x < 0 ? view.creatures[0] : view.creatures[1];
    EXPECT_EQ(moved.id, left);
}

TEST_F(SightTest, AKillCountsOnlyOnceTheScreenShowsIt) {
    showCoins(100);
    SceneObject& prey = hare({0, 0, 20});
    // The result is dropped, but the look is needed: Sight has to see the hare alive, and the
    // label at 100, before the kill.
    look();
    prey.setTag("Dead");
    SceneView view = look();
    ASSERT_TRUE(view.creatures.empty()) << "the hare lies down: it is a body now";
    ASSERT_EQ(view.bodies.size(), 1u);
    EXPECT_TRUE(view.bodies[0].fresh) << "its kill has not shown yet";
    // 100 looks are two seconds; time alone must not make the body count as a shown kill.
    for (int frame = 0; frame < 100; ++frame) EXPECT_TRUE(look().bodies.at(0).fresh);
    showCoins(250);
    EXPECT_FALSE(look().bodies.at(0).fresh) << "the coins label rose: the kill counted";

    // A body lying there from the start is no kill of the bird's.
    shape("Carcass", "Dead", {5, 0, 25}, {0.9f, 0.5f, 1.2f});
    // Both bodies are checked: the hare must stay counted, and the carcass, first seen already
    // dead, must not start as fresh.
    for (const auto& b : look().bodies) {
        EXPECT_FALSE(b.fresh);
    }
}

TEST_F(SightTest, TheMinimapShowsCreaturesOutOfSightWithinItsReach) {
    // The map: 280 reference pixels across round the bird, a pixel a metre.
    SceneObject& bird = engine.createObject("Bird");
    bird.setPosition({0, 0.25f, 0});
    SceneObject& mapObject = engine.createObject("MiniMap");
    // The map's middle is 1580 + 140 = 1720 and 640 + 140 = 780, the same point as `centre` below,
    // so its edge is 140 m from the bird.
    mapObject.addComponent<UiImage>().rect = {1580, 640, 280, 280};
    Minimap& map = mapObject.addComponent<Minimap>();
    map.centre = {1720, 780};
    auto marked = [&](Vec3 at) {
        SceneObject& creature = hare(at);
        SceneObject& iconObject = engine.createObject("MapIcon");
        UiImage& icon = iconObject.addComponent<UiImage>();
        // Centres the 16-pixel icon on its creature. For z = -40 the rect starts at 732 and its
        // centre is 740, 40 pixels from the map's centre, which is read back as -40 m. For z =
        // -160 the icon lies past the 140 m edge.
        icon.rect = {1720 + at.x - 8, 780 + at.z - 8, 16, 16};
        MinimapItem& item = creature.addComponent<MinimapItem>();
        item.icon = &icon;
        map.addItem(item);
    };
    marked({0, 0, -40});  // behind the camera, on the map
    marked({0, 0, -160});  // behind the camera, past the map's edge
    SceneView view = look();
    EXPECT_TRUE(view.creatures.empty()) << "neither is on screen";
    ASSERT_EQ(view.mapIcons.size(), 1u);
    EXPECT_FLOAT_EQ(view.mapIcons[0].position.z, -40);
    EXPECT_TRUE(view.mapIcons[0].kind.empty()) << "the icons all look alike";
}

TEST_F(SightTest, TellsTheBirdsPoseFromTheTakeOffButtonAndHowItMoves) {
    SceneObject& canvas = engine.createObject("Canvas");
    SceneObject& hud = engine.createObject("GameBtns");
    hud.setParent(&canvas, false);
    SceneObject& flight = engine.createObject("Flight");
    flight.setParent(&hud, false);
    SceneObject& button = engine.createObject("TakeOffBtn");
    button.setParent(&flight, false);
    button.addComponent<Button>();
    SceneObject& bird = shape("Bird", "Player", {0, 0.25f, 0}, {0, 0, 0});
    using Pose = SceneView::Pose;
    EXPECT_EQ(look().pose, Pose::OnGround) << "the button shows";

    button.setActive(false);
    // The bird climbs 0.08 m a look, or 4 m/s, up to about 4.2 m. The first look has no rise yet,
    // so the hidden button alone must be enough to start the take-off.
    for (int frame = 0; frame < 50; ++frame) {
        bird.setPosition({0, 0.25f + 0.08f * static_cast<float>(frame), 0});
        ASSERT_EQ(look().pose, Pose::TakingOff) << "rising straight from the ground, frame " << frame;
    }
    // The bird was not moved since the last look, and one still frame ends the take-off.
    EXPECT_EQ(look().pose, Pose::Flying) << "the rise has stopped";

    // The button shows again, but a bird that was just flying counts as landing first; the 50
    // still looks that follow give it a second to settle.
    button.setActive(true);
    bird.setPosition({0, 0.25f, 0});
    EXPECT_EQ(look().pose, Pose::Landing);
    for (int frame = 0; frame < 50; ++frame) look();
    const SceneView settled = look();
    EXPECT_EQ(settled.pose, Pose::OnGround);
    EXPECT_TRUE(settled.onGround());

    // With the HUD hidden (a close-up, a panel) the bird stands where it is low and still.
    hud.setActive(false);
    // Hiding the parent hides the button too, yet this must not be read as a take-off: height and
    // stillness decide instead.
    EXPECT_EQ(look().pose, Pose::OnGround);
    bird.setPosition({0, 6, 0});
    // The first look sees the jump to 6 m; the next one sees the bird high up and still, and that
    // is the one checked.
    look();
    EXPECT_TRUE(look().flying());
}

TEST_F(SightTest, ACreaturesHealthBarIsSeenWhileItShows) {
    // The local name hides the fixture's method, hence `this->`.
    SceneObject& hare = this->hare({0, 0, 20});
    SceneObject& bar = engine.createObject("HealthBar");
    bar.setParent(&hare, false);
    SceneObject& fill = engine.createObject("Fill");
    fill.setParent(&bar, false);
    fill.addComponent<UiImage>().setFillAmount(0.4f);
    bar.setActive(false);
    ASSERT_EQ(look().creatures.size(), 1u);
    EXPECT_FALSE(look().creatures[0].healthBar) << "not hit yet: no bar";
    bar.setActive(true);
    // A missing bar becomes -1, so the check fails with a readable value and does not throw.
    EXPECT_FLOAT_EQ(look().creatures[0].healthBar.value_or(-1), 0.4f);
}

TEST(AutoplayBotLook, TurnsTheCameraRoundWhenNothingIsKnownAndFollowsTheBirdOtherwise) {
    std::vector<nlohmann::json> steps;
    AutoplayBot bot([&](nlohmann::json step) { steps.push_back(std::move(step)); }, 240);
    SceneView view;
    view.birdShown = true;
    view.pose = SceneView::Pose::OnGround;
    view.cameraForward = Vec3(0, 0, 1);
    view.briefing = "Hunt a hare.";
    view.buttons = {"Canvas/InstructionPanel/StartBtn"};
    // One frame with the briefing and its start button, then none: the bot has to get past the
    // panel before it plays.
    bot.frame(0, view);
    view.buttons.clear();
    // The camera's drag after two frames of this view (the bot answers what it saw last frame).
    double t = 0;
    float drag = 0;
    auto dragAfter = [&](const SceneView& v) {
        // The steps are cleared before each frame, but `drag` is not: a frame that sends no "Mouse
        // X" step leaves the last value standing.
        for (int frame = 0; frame < 2; ++frame) {
            steps.clear();
            bot.frame(t += 0.02, v);
            for (const auto& s : steps)
                if (s.value("axis", "") == "Mouse X") drag = s["value"].get<float>();
        }
        return drag;
    };
    EXPECT_NE(dragAfter(view), 0.0f) << "nothing known: it looks round";

    view.creatures.push_back({"Hare", "Hare#1", {0, 0, 20}, {960, 400}, true});
    // The camera still faces north while the bird heads east, so following it calls for a turn,
    // and the sign of the drag tells which way.
    view.birdForward = Vec3(1, 0, 0);
    EXPECT_LT(dragAfter(view), 0.0f) << "a target known: the view swings round behind the bird, heading east";
}

TEST(AutoplayBotSitting, StandsUpWhenItsStrikesOnTheGroundMoveNoHealthBar) {
    // The two runs differ only in whether the hare's bar falls after the first strike, so standing
    // up can be put down to that alone.
    for (const bool barMoves : {false, true}) {
        SCOPED_TRACE(barMoves ? "the strikes hurt the hare" : "the strikes do nothing");
        std::vector<nlohmann::json> steps;
        AutoplayBot bot([&](nlohmann::json step) { steps.push_back(std::move(step)); }, 240);
        SceneView view;
        view.birdShown = true;
        view.cameraForward = Vec3(0, 0, 1);
        view.briefing = "Hunt a hare.";
        view.buttons = {"Canvas/InstructionPanel/StartBtn"};
        bot.frame(0, view);
        view.buttons.clear();
        view.creatures.push_back({"Hare", "Hare#1", {0, 0, 1}, {960, 540}, true});
        view.inFront = "Hare#1";
        bool struck = false, stoodUp = false;
        for (int frame = 1; frame < 200; ++frame) {
            const double t = 0.02 * frame;
            // Read before the bot's frame, so the bar first moves in the frame after the strike.
            // It falls by 1/400 a frame and is still above 0.5 at frame 199, so the hare never
            // runs out of health.
            if (barMoves && struck) view.creatures[0].healthBar = 1.0f - static_cast<float>(frame) / 400;
            steps.clear();
            bot.frame(t, view);
            for (const auto& s : steps) {
                struck = struck || s.value("tap", "") == "Fire1";
                stoodUp = stoodUp || s.value("tap", "") == "U";
            }
        }
        EXPECT_TRUE(struck);
        EXPECT_EQ(stoodUp, !barMoves) << "a bird whose strikes do nothing sits: it stands up";
    }
}

}  // namespace
}  // namespace talon
