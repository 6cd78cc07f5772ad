// What the window draws, as the scene says it, under a virtual display with SDL's events: the
// following camera, the zoom camera, canvases in the world, the minimap's icons, element types
// without a drawing, and the developer overlay's times.
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/window/ElementDrawings.h"
#include "platform/window/FontAtlas.h"
#include "platform/window/TextureCache.h"
#include "platform/window/UiRenderer.h"
#include "tests/app/WindowTestSupport.h"

namespace {

using namespace talon::window_test;
using talon::Camera;
using talon::SceneObject;
using talon::Vec3;

class WindowDrawingTest : public WindowTest {};

// Degrees about the up axis of a direction's horizontal part.
float bearing(Vec3 d) { return glm::degrees(std::atan2(d.x, d.z)); }
float apart(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

SceneObject* bird(talon::Runtime& r) { return r.engine().findWithTag("Player"); }

// The level at a quest, past its briefing, with the tutorial done.
json atQuest(int quest, double until, json steps) {
    steps.insert(steps.begin(), json{{"at", 0.3}, {"click", "Canvas/InstructionPanel/StartBtn"}});
    return {{"start", "GamePlay"},
            {"fps", 50},
            {"seed", 3u},
            {"until", until},
            {"prefs", {{"currentQuest", {{"int", quest}}}, {"Tutorial", {{"int", 1}}}}},
            {"steps", steps}};
}

TEST_F(WindowDrawingTest, TheCameraFollowsAHalfTurnAndTheRecordedPlayReplaysHeadlessToTheSameEnd) {
    talon::WindowPlay window(windowOptions(true), file("recorded.json"));
    // Take off, fly on, and hold Right for 7.2 s: 25 degrees a second turns the bird about.
    std::multimap<double, std::pair<SDL_Keycode, bool>> keys{{1.0, {SDLK_SPACE, true}},
                                                             {1.1, {SDLK_SPACE, false}},
                                                             {1.0, {SDLK_w, true}},
                                                             {3.0, {SDLK_RIGHT, true}},
                                                             {10.2, {SDLK_RIGHT, false}}};
    EventHost host(window, keys);
    float before = 0, after = 0, looking = 0, birdHeight = -1;
    host.onFrame = [&](talon::Runtime& r, double t) {
        const Camera* camera = Camera::showing();
        if (!camera || !bird(r)) return;
        if (std::abs(t - 3.0) < 0.01) before = bearing(bird(r)->forward());
        if (std::abs(t - 13.0) < 0.01) {
            after = bearing(bird(r)->forward());
            looking = bearing(camera->object().forward());
            birdHeight = camera->WorldToScreenPoint(bird(r)->position()).y;
        }
    };
    const json doc =
        atQuest(0, 13.2, json::array({{{"at", 13.1}, {"inspect", {"Bird:position", "CameraRig#BaldEagleCameraScript.cameraAngleY"}}}}));
    ASSERT_EQ(play(doc, "played.jsonl", &host, &window), 0);
    EXPECT_GT(apart(after, before), 150) << "the bird turned about";
    EXPECT_LT(apart(looking, after), 8) << "the camera looks the way the bird flies";
    // The bird in the lower third of the picture, clear of its bottom edge.
    EXPECT_GT(birdHeight, 90);
    EXPECT_LT(birdHeight, 360);

    // The recording holds the drag, and `talon run` ends where the window did.
    const json recorded = json::parse(std::ifstream(file("recorded.json")));
    int drags = 0;
    for (const json& s : recorded["steps"]) drags += s.value("axis", "") == "Mouse X";
    EXPECT_GT(drags, 5);
    talon::ScenarioRunner replay(talon::Scenario::load(file("recorded.json").string()), options("data-replay", "replay.jsonl"));
    ASSERT_EQ(replay.run(), 0);
    const auto played = records(file("played.jsonl"), "inspect"), replayed = records(file("replay.jsonl"), "inspect");
    ASSERT_EQ(played.size(), 1u);
    ASSERT_EQ(replayed.size(), 1u);
    EXPECT_EQ(replayed[0]["values"], played[0]["values"]);
}

TEST_F(WindowDrawingTest, AHareTheBirdFacesAtStrikeRangeShowsAboveTheBird) {
    talon::WindowPlay window(windowOptions(true), std::nullopt);
    EventHost host(window, std::multimap<double, SDL_Event>{});
    // Quest 0's hare (at 0, 0, 16; 0.5 m tall) 1.4 m ahead of the bird.
    const json steps = json::array({{{"at", 1.0}, {"move", "Bird"}, {"position", {0, 0.25, 14.6}}, {"rotation", {0, 0, 0}}}});
    float hareTop = 0, birdTop = 0;
    host.onFrame = [&](talon::Runtime& r, double t) {
        if (std::abs(t - 1.8) > 0.01) return;
        const Camera* camera = Camera::showing();
        hareTop = camera->WorldToScreenPoint(r.engine().findPath("Creatures/Q00/Hare")->position() + Vec3(0, 0.5f, 0)).y;
        birdTop = camera->WorldToScreenPoint(bird(r)->position() + Vec3(0, 0.35f, 0)).y;
    };
    ASSERT_EQ(play(atQuest(0, 1.9, steps), "hare.jsonl", &host, &window), 0);
    EXPECT_GT(hareTop, birdTop + 10) << "the hare's back shows over the bird";
    EXPECT_LT(hareTop, 1080);
}

TEST_F(WindowDrawingTest, ZoomShowsTheZoomCamerasViewWithItsControlsClearOfTheButtons) {
    talon::WindowPlay window(windowOptions(), std::nullopt);
    // A click low on the zoom slider (reference 1600, 260: window 1067, 547) zooms in.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 1067;
    down.button.y = 547;
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    EventHost host(window, std::multimap<double, SDL_Event>{{2.6, down}, {2.62, up}});
    const json doc = atQuest(0, 3.1,
                             json::array({{{"at", 1.5}, {"screenshot", file("plain.png").string()}},
                                          {{"at", 1.6}, {"click", "Canvas/GameBtns/ZoomBtn"}},
                                          {{"at", 2.5}, {"screenshot", file("zoomed.png").string()}},
                                          {{"at", 3.0}, {"inspect", {"ZoomCam#Camera.fieldOfView"}}}}));
    ASSERT_EQ(play(doc, "zoom.jsonl", &host, &window), 0);
    const auto inspected = records(file("zoom.jsonl"), "inspect");
    ASSERT_EQ(inspected.size(), 1u);
    EXPECT_NEAR(inspected[0]["values"]["ZoomCam#Camera.fieldOfView"].get<double>(), 15, 0.5) << "0.15 of the way up: 0.15 x 100 degrees";
    const talon::Image plain = readPng(file("plain.png")), zoomed = readPng(file("zoomed.png"));
    int changed = 0, points = 0;
    for (float y = 340; y < 740; y += 8)
        for (float x = 660; x < 1260; x += 8) {
            changed += !near(at(plain, x, y), at(zoomed, x, y), 12);
            ++points;
        }
    EXPECT_GT(changed, points / 2) << "the centre of the picture shows another view";
    // The zoom slider [1560, 200, 80, 400] upright: its dark track runs up its middle, with the
    // filled part below the knob and the world on both sides.
    const auto dark = [](Rgb c) { return c.r < 40 && c.g < 45 && c.b < 60; };
    const auto gold = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 110; };
    EXPECT_GT(count(zoomed, 1592, 450, 1608, 590, dark), 40);
    EXPECT_GT(count(zoomed, 1592, 210, 1608, 400, gold), 100);
    // Beside it only the world: rock in shade may give a few dark points, a track drawn too wide
    // would darken hundreds.
    EXPECT_LT(count(zoomed, 1565, 210, 1575, 590, dark), 20);
}

TEST_F(WindowDrawingTest, AWolfsHealthBarIsDrawnAboveTheWolf) {
    talon::WindowPlay window(windowOptions(true), std::nullopt);
    EventHost host(window, std::multimap<double, SDL_Event>{});
    // Once the camera has swung behind the bird (at -60, 0.25, -8, heading 250 degrees), quest
    // 10's first wolf 7 m ahead of it, hurt so that its bar shows.
    const json steps = json::array({{{"at", 3.5}, {"move", "Creatures/Q10/Wolf1"}, {"position", {-66.6, 0, -10.4}}},
                                    {{"at", 3.5}, {"call", "Creatures/Q10/Wolf1#NpcAi.TakeDamage"}, {"arg", 5}}});
    Vec3 expected{0};
    host.onFrame = [&](talon::Runtime& r, double t) {
        if (std::abs(t - 3.8) > 0.01) return;
        const SceneObject* wolf = r.engine().findPath("Creatures/Q10/Wolf1");
        ASSERT_NE(wolf, nullptr);
        expected = Camera::showing()->WorldToScreenPoint(wolf->position() + Vec3(0, 1.8f, 0));
        window.screenshot(file("bar.png"));
    };
    ASSERT_EQ(play(atQuest(10, 3.9, steps), "wolf.jsonl", &host, &window), 0);
    ASSERT_GT(expected.z, 1) << "the wolf is in front of the camera";
    // The bar's pixels (its fill and the dark back beyond it) centre on the point 1.8 m above
    // the wolf.
    const talon::Image shot = readPng(file("bar.png"));
    const auto colourOf = [](const talon::Image& picture) {
        const std::size_t i = (static_cast<std::size_t>(picture.height / 2) * static_cast<std::size_t>(picture.width) +
                               static_cast<std::size_t>(picture.width / 2)) *
            4;
        return Rgb{picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]};
    };
    // The fill's picture is tinted by the bar's colour in the wolf's template.
    const json tint = json::parse(std::ifstream(kContent / "templates/Wolf.json"))["children"];
    Rgb fill = colourOf(readPng(kContent / "pictures/bar_fill.png"));
    for (const json& child : tint)
        if (child["name"] == "HealthBar")
            for (const json& part : child["children"])
                if (part["name"] == "Fill") {
                    const json& c = part["components"][0]["color"];
                    const auto tinted = [&](int channel, std::size_t i) { return static_cast<int>(channel * c[i].get<double>()); };
                    fill = {tinted(fill.r, 0), tinted(fill.g, 1), tinted(fill.b, 2)};
                }
    const Rgb back = colourOf(readPng(kContent / "pictures/bar_back.png"));
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    // Only rows the bar's fill crosses, as an unbroken run: the wolves' dark noses and paws and
    // the rock faces behind are near the colour of the bar's back too, and sunlit grass now and
    // then near its fill's.
    for (float y = expected.y - 120; y < expected.y + 120; y += 1) {
        int run = 0, longest = 0;
        for (float x = expected.x - 200; x < expected.x + 200; x += 1) {
            run = near(at(shot, x, y), fill, 20) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest < 12) continue;
        for (float x = expected.x - 200; x < expected.x + 200; x += 1)
            if (const Rgb c = at(shot, x, y); near(c, fill, 20) || near(c, back, 12)) {
                left = std::min(left, x), right = std::max(right, x);
                bottom = std::min(bottom, y), top = std::max(top, y);
            }
    }
    ASSERT_LT(left, right) << "no bar near " << expected.x << ", " << expected.y;
    EXPECT_NEAR((left + right) / 2, expected.x, 6);
    EXPECT_NEAR((bottom + top) / 2, expected.y, 6);
    EXPECT_GT(right - left, 40) << "a bar wider than it is tall";
    EXPECT_LT(top - bottom, right - left);
}

TEST_F(WindowDrawingTest, TheMinimapShowsAMarkerForACreatureInRange) {
    talon::WindowPlay window(windowOptions(), std::nullopt);
    EventHost host(window, std::multimap<double, SDL_Event>{});
    talon::Vec2 marker{0};
    host.onFrame = [&](talon::Runtime& r, double t) {
        if (std::abs(t - 1.5) > 0.01) return;
        // Quest 0's hare: its icon sits off the map's centre (1720, 780) by its offset from the
        // bird, a reference pixel to the metre.
        const SceneObject* hare = r.engine().findPath("Creatures/Q00/Hare");
        ASSERT_NE(hare, nullptr);
        const Vec3 d = hare->position() - bird(r)->position();
        marker = {1720 + d.x, 780 + d.z};
        window.screenshot(file("map.png"));
    };
    ASSERT_EQ(play(atQuest(0, 1.6, json::array()), "map.jsonl", &host, &window), 0);
    const talon::Image shot = readPng(file("map.png"));
    const talon::Image coin = readPng(kContent / "pictures/coin.png");
    const std::size_t middle =
        (static_cast<std::size_t>(coin.height / 2) * static_cast<std::size_t>(coin.width) + static_cast<std::size_t>(coin.width / 2)) * 4;
    const Rgb coinColour{coin.rgba[middle], coin.rgba[middle + 1], coin.rgba[middle + 2]};
    const auto isCoin = [&](Rgb c) { return near(c, coinColour, 45); };
    EXPECT_GT(count(shot, marker.x - 6, marker.y - 6, marker.x + 6, marker.y + 6, isCoin), 10) << "at " << marker.x << ", " << marker.y;
}

TEST_F(WindowDrawingTest, AnElementTypeWithNoDrawingIsReportedOnceAndTheRestAreDrawn) {
    talon::WindowPlay window(windowOptions(), std::nullopt);
    EventHost host(window, std::multimap<double, SDL_Event>{});
    // Drawings that know pictures only: the briefing's texts and buttons go undrawn.
    talon::ElementDrawings drawings;
    int pictures = 0;
    drawings.add<talon::UiImage>([&pictures](talon::UiRenderer&, const talon::UiImage&, const talon::ElementFrame&) { ++pictures; });
    std::set<std::string, std::less<>> undrawn;
    host.onFrame = [&](talon::Runtime& r, double t) {
        if (std::abs(t - 0.5) > 0.01) return;
        talon::FontAtlas font(talon::GameWindow::defaultFont());
        talon::TextureCache textures;
        talon::UiRenderer ui(font, textures, drawings);
        for (int frame = 0; frame < 3; ++frame) {
            ui.begin(1);
            ui.drawCanvases(r.engine(), {0, 0}, false);
            ui.end();
        }
        undrawn = ui.undrawnTypes();
    };
    const json doc = {
        {"start", "GamePlay"}, {"fps", 50}, {"until", 0.6}, {"prefs", {{"currentQuest", {{"int", 0}}}, {"Tutorial", {{"int", 1}}}}}};
    ASSERT_EQ(play(doc, "undrawn.jsonl", &host, &window), 0);
    EXPECT_GT(pictures, 0);
    EXPECT_EQ(undrawn, (std::set<std::string, std::less<>>{"Button", "Text"}));
    int reports = 0;
    for (const json& r : records(file("undrawn.jsonl"), "log"))
        reports += r["text"].get<std::string>().find("\"Text\" has no drawing in the window") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(WindowDrawingTest, TheDeveloperOverlayTimesTheFinishedWorkNotTheHandingOver) {
    talon::WindowPlay window(windowOptions(), std::nullopt);
    EventHost host(window, {{0.2, {SDLK_F2, true}}, {0.22, {SDLK_F2, false}}});
    talon::FrameStats shown, hidden;
    host.onFrame = [&](talon::Runtime&, double t) {
        if (std::abs(t - 0.1) < 0.01) hidden = window.stats();
        if (std::abs(t - 0.8) < 0.01) shown = window.stats();
    };
    const json doc = {
        {"start", "GamePlay"}, {"fps", 50}, {"until", 0.9}, {"prefs", {{"currentQuest", {{"int", 0}}}, {"Tutorial", {{"int", 1}}}}}};
    ASSERT_EQ(play(doc, "overlay.jsonl", &host, &window), 0);
    EXPECT_EQ(hidden.worldMs, 0) << "no waiting for the driver while the times are not shown";
    EXPECT_GT(shown.worldCpuMs, 0);
    EXPECT_GE(shown.worldMs, shown.worldCpuMs);
    EXPECT_GE(shown.uiMs, shown.uiCpuMs);
    EXPECT_GT(shown.frameMs, 0);
}

}  // namespace
