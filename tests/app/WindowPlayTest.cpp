// The window host under a virtual display (the test program runs under xvfb-run): scenarios
// from the menu into the level, checked in the pixels of the screenshot step, and a play from
// the keyboard recorded and replayed headless to the same end.
#include "tests/app/WindowTestSupport.h"

#include <fstream>

namespace {

using nlohmann::json;
using namespace talon::window_test;
namespace fs = std::filesystem;

class WindowPlayTest : public WindowTest {};

json menuIntoLevel(const fs::path& folder, const json& extraSteps) {
    json steps = json::array({
        {{"at", 6.2}, {"click", "Canvas/PrivacyPanel/AgreeBtn"}},
        {{"at", 6.6}, {"click", "Canvas/Menu/MainPanel/PlayBtn"}},
        {{"at", 7.0}, {"click", "Canvas/Menu/ChoosePlayerPnl/Player1Btn"}},
        {{"at", 7.4}, {"click", "Canvas/Menu/chooseGame/SelectGameBtn"}},
        {{"at", 9.4}, {"click", "Canvas/InApp/PlayBtn"}},
        {{"at", 12.0}, {"screenshot", (folder / "briefing.png").string()}},
        {{"at", 12.2}, {"click", "Canvas/InstructionPanel/StartBtn"}},
        // Skipping the tutorial reloads the level with its briefing.
        {{"at", 12.4}, {"click", "Canvas/TutorialPanel/SkipBtn"}},
        {{"at", 13.0}, {"click", "Canvas/InstructionPanel/StartBtn"}},
    });
    for (const auto& s : extraSteps) steps.push_back(s);
    double until = 0;
    for (auto& s : steps) until = std::max(until, s["at"].get<double>());
    return {{"start", 0}, {"fps", 50}, {"seed", 7u}, {"coins", 900}, {"until", until + 0.1}, {"steps", steps}};
}

TEST_F(WindowPlayTest, FromTheMenuIntoTheLevelThePixelsShowSkyPanelTextBirdAndBars) {
    const std::string bar = "Canvas/Status/Hunger/Fill#Image.fillAmount";
    json extra = json::array({
        {{"at", 13.5}, {"set", bar}, {"value", 0.5}},
        {{"at", 13.5}, {"screenshot", file("half.png").string()}},
        {{"at", 13.52}, {"set", bar}, {"value", 0.25}},
        {{"at", 13.52}, {"screenshot", file("quarter.png").string()}},
        {{"at", 17.0}, {"screenshot", file("level.png").string()}},
    });
    ASSERT_EQ(play(menuIntoLevel(folder_, extra), "trace.jsonl"), 0);

    // The briefing: the panel's picture fills its rectangle [460, 340, 1000, 400], the briefing
    // label [520, 520, 880, 160] holds white text, and the panel's strip under it holds none.
    const talon::Image briefing = readPng(file("briefing.png"));
    ASSERT_EQ(briefing.width, kWidth);
    ASSERT_EQ(briefing.height, kHeight);
    const talon::Image panel = readPng(kContent / "pictures/panel.png");
    const auto panelPixel = [&](float u, float v) {
        const int x = static_cast<int>(u * static_cast<float>(panel.width - 1)),
                  y = static_cast<int>(v * static_cast<float>(panel.height - 1));
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(panel.width) + static_cast<std::size_t>(x)) * 4;
        return Rgb{panel.rgba[i], panel.rgba[i + 1], panel.rgba[i + 2]};
    };
    for (auto [u, v] : {std::pair{0.1f, 0.9f}, std::pair{0.9f, 0.9f}, std::pair{0.5f, 0.93f}}) {
        const Rgb shown = at(briefing, 460 + u * 1000, 340 + (1 - v) * 400);
        const Rgb picture = panelPixel(u, v);
        EXPECT_TRUE(near(shown, picture, 40)) << "panel at " << u << "," << v << ": shown " << shown.r << "," << shown.g << "," << shown.b
                                              << " picture " << picture.r << "," << picture.g << "," << picture.b;
    }
    const auto white = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    EXPECT_GT(count(briefing, 520, 520, 1400, 680, white), 200);
    EXPECT_EQ(count(briefing, 480, 490, 1440, 512, white), 0);

    // In the level: sky across the top, between the buttons: blue, or the white to grey of its
    // clouds.
    const talon::Image level = readPng(file("level.png"));
    const auto sky = [](Rgb c) {
        const bool cloud = c.r > 170 && c.g > 170 && c.b > 170 && c.b + 10 >= c.r;
        return cloud || (c.b > 150 && c.b > c.r + 30 && c.b > c.g);
    };
    EXPECT_GT(count(level, 600, 880, 1150, 940, sky), 0.9 * (550 / 1.5) * (60 / 1.5));
    // The bird's brown plumage in the middle of the picture's width, in its lower third where the
    // camera settles behind it, and none of it at the sides.
    const auto brown = [](Rgb c) { return c.r > c.g + 10 && c.g > c.b && c.r < 160 && c.r - c.b > 25; };
    EXPECT_GT(count(level, 860, 180, 1060, 360, brown), 500);
    EXPECT_LT(count(level, 400, 180, 600, 360, brown), 50);

    // The hunger bar [96, 1010, 320, 30]: its fill's length follows fillAmount.
    const auto fillLength = [&](const talon::Image& image) {
        const Rgb fill = at(image, 98, 1025);
        float x = 98;
        while (x < 420 && near(at(image, x, 1025), fill, 30)) x += 1;
        return x - 96;
    };
    EXPECT_NEAR(fillLength(readPng(file("half.png"))), 160, 6);
    EXPECT_NEAR(fillLength(readPng(file("quarter.png"))), 80, 6);
}

TEST_F(WindowPlayTest, AKeyboardPlayOfQuestZeroIsRecordedAndReplaysHeadlessToTheSameEnd) {
    talon::WindowPlay window(windowOptions(), file("recorded.json"));
    // The fixture stands the bird by quest 0's hare; the strikes and the meal come from the
    // keyboard: Ctrl is "Fire1", E eats.
    json doc = json::parse(std::ifstream(fs::path(TALON_SOURCE_DIR) / "tests/fixtures/window/quest-00-by-the-hare.json"));
    std::multimap<double, std::pair<SDL_Keycode, bool>> keys;
    // A key put down after the frame ending at t is taken by the frame starting at t, before that
    // frame's scenario steps (the bird's move), as the quest's own taps are.
    for (double t : {1.0, 2.8, 4.6}) {
        keys.insert({t, {SDLK_LCTRL, true}});
        keys.insert({t + 0.02, {SDLK_LCTRL, false}});
    }
    keys.insert({7.3, {SDLK_e, true}});
    keys.insert({7.32, {SDLK_e, false}});
    KeyboardHost host(window, keys);
    ASSERT_EQ(play(doc, "played.jsonl", &host, &window), 0);
    const json played = endRecord(file("played.jsonl"));
    ASSERT_EQ(played["type"], "end");
    // Quest 0 completed: 250 coins for the quest and 50 for the meal.
    EXPECT_EQ(played["coins"], 1300) << played.dump();
    EXPECT_EQ(successes(file("played.jsonl")), 1);

    // The recording holds the keys as steps, and `talon run` reaches the same end with it.
    json recorded = json::parse(std::ifstream(file("recorded.json")));
    int presses = 0;
    for (auto& s : recorded["steps"]) presses += s.contains("press") && (s["press"] == "Fire1" || s["press"] == "E");
    EXPECT_EQ(presses, 4);
    talon::ScenarioRunner replay(talon::Scenario::load(file("recorded.json").string()), options("data-replay", "replay.jsonl"));
    ASSERT_EQ(replay.run(), 0);
    const json replayed = endRecord(file("replay.jsonl"));
    EXPECT_EQ(replayed["prefs"], played["prefs"]);
    EXPECT_EQ(replayed["coins"], played["coins"]);
    EXPECT_EQ(replayed["scene"], played["scene"]);
    EXPECT_EQ(successes(file("replay.jsonl")), 1);
}

}  // namespace

namespace {

TEST_F(WindowPlayTest, F1ShowsTheKeyBindingsAndF2TheDeveloperOverlay) {
    talon::WindowPlay window(windowOptions(), std::nullopt);
    const json doc = {{"start", "GamePlay"},
                      {"fps", 50},
                      {"until", 3.1},
                      {"prefs", {{"currentQuest", {{"int", 0}}}, {"Tutorial", {{"int", 1}}}}},
                      {"steps",
                       {{{"at", 0.5}, {"click", "Canvas/InstructionPanel/StartBtn"}},
                        {{"at", 1.0}, {"screenshot", file("plain.png").string()}},
                        {{"at", 1.5}, {"screenshot", file("help.png").string()}},
                        {{"at", 2.5}, {"screenshot", file("developer.png").string()}}}}};
    KeyboardHost host(window, {{1.2, {SDLK_F1, true}}, {1.22, {SDLK_F1, false}}, {2.0, {SDLK_F1, true}}, {2.0, {SDLK_F2, true}}});
    ASSERT_EQ(play(doc, "overlays.jsonl", &host, &window), 0);
    const talon::Image plain = readPng(file("plain.png")), help = readPng(file("help.png")), developer = readPng(file("developer.png"));
    const auto dark = [](Rgb c) { return c.r < 40 && c.g < 40 && c.b < 50; };
    const auto white = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    // The help panel darkens the middle of the screen and holds lines of text; F1 again hides it.
    // (The level itself has a few dark pixels: foliage in its own shadow.)
    EXPECT_LT(count(plain, 600, 300, 1300, 800, dark), 2000);
    EXPECT_GT(count(help, 600, 300, 1300, 800, dark), 20000);
    EXPECT_GT(count(help, 460, 200, 1460, 880, white), 1000);
    EXPECT_LT(count(developer, 600, 300, 1300, 800, dark), 2000);
    // The developer overlay darkens the top left, around its lines.
    int darker = 0, points = 0;
    for (int y = 900; y < 1050; y += 10)
        for (int x = 30; x < 700; x += 10) {
            const Rgb a = at(plain, static_cast<float>(x), static_cast<float>(y));
            const Rgb b = at(developer, static_cast<float>(x), static_cast<float>(y));
            darker += (b.r + b.g + b.b) * 10 < (a.r + a.g + a.b) * 6;
            ++points;
        }
    EXPECT_GT(darker, points / 2);
    EXPECT_TRUE(window.developerShown());
}

}  // namespace

namespace {

// Summed red, green and blue of a pixel.
int brightness(Rgb c) { return c.r + c.g + c.b; }

// A lit meadow seen from straight above (picture up is +z, right is +x) with a red box hanging
// 3 m over it, then the same meadow with the box taken far away.
TEST_F(WindowPlayTest, TheSunCastsTheShadowOfABoxOntoTheGroundAndTheGroundsColourVaries) {
    const json doc = {{"start", "Meadow"},
                      {"fps", 50},
                      {"until", 0.6},
                      {"steps",
                       {{{"at", 0.2}, {"screenshot", file("cast.png").string()}},
                        {{"at", 0.3}, {"move", "Caster"}, {"position", {0, 3, 400}}},
                        {{"at", 0.5}, {"screenshot", file("bare.png").string()}}}}};
    talon::WindowPlay window(windowOptions(), std::nullopt);
    talon::RunOptions o = options("data-sunlit", "sunlit.jsonl");
    o.contentDir = fs::path(TALON_SOURCE_DIR) / "tests/fixtures/window/sunlit";
    o.host = &window;
    talon::ScenarioRunner runner(scenario(doc), o);
    ASSERT_EQ(runner.run(), 0);
    const talon::Image cast = readPng(file("cast.png")), bare = readPng(file("bare.png"));
    const auto red = [](Rgb c) { return c.r > 150 && c.g < 60 && c.b < 60; };
    double boxX = 0, boxY = 0, shadowX = 0, shadowY = 0;
    int box = 0, shadow = 0, elsewhere = 0;
    std::vector<int> ground;
    int dirt = 0;
    for (int row = 0; row < 1080; row += 3)
        for (int column = 0; column < 1920; column += 3) {
            const float x = static_cast<float>(column), y = static_cast<float>(row);
            const Rgb with = at(cast, x, y), without = at(bare, x, y);
            ground.push_back(brightness(without));
            dirt += without.r >= without.g;
            if (red(with)) {
                ++box;
                boxX += x, boxY += y;
            } else if (brightness(with) * 4 < brightness(without) * 3) {
                ++shadow;
                shadowX += x, shadowY += y;
            } else if (brightness(with) != brightness(without)) {
                ++elsewhere;
            }
        }
    ASSERT_GT(box, 100) << "the box is in the picture";
    // A shadow about the box's size, away from the sun: the light travels towards -x and +z,
    // so the shadow lies left of the box and above it in the picture, not under it as a blob.
    ASSERT_GT(shadow, box / 2);
    EXPECT_LT(shadowX / shadow, boxX / box - 20);
    EXPECT_GT(shadowY / shadow, boxY / box + 20);
    EXPECT_LT(elsewhere, static_cast<int>(ground.size()) / 100) << "nothing else changes";

    // The ground is not one colour: its brightness spreads, and patches of dirt show in the grass.
    std::sort(ground.begin(), ground.end());
    EXPECT_GT(ground[ground.size() * 19 / 20] - ground[ground.size() / 20], 30);
    EXPECT_GT(dirt, 20);
}

// The same meadow with a stone model hung beside the picture, high enough that the sun throws
// its shadow into it: the picture's pass leaves the stone out, the shadow's must not.
TEST_F(WindowPlayTest, AModelBesideThePictureStillCastsItsShadowIntoIt) {
    const fs::path content = file("sunlit-stone");
    fs::copy(fs::path(TALON_SOURCE_DIR) / "tests/fixtures/window/sunlit", content, fs::copy_options::recursive);
    fs::create_directories(content / "models");
    fs::copy_file(fs::path(TALON_SOURCE_DIR) / "content/models/Stone.glb", content / "models/Stone.glb");
    json scene = json::parse(std::ifstream(content / "scenes/Meadow.json"));
    scene["objects"].push_back({{"name", "Stone"},
                                {"position", {23, 16, 0}},
                                {"scale", {4, 4, 4}},
                                {"components", {{{"type", "MeshRenderer"}, {"shape", "model"}, {"model", "Stone"}}}}});
    std::ofstream(content / "scenes/Meadow.json") << scene.dump();
    const json doc = {{"start", "Meadow"},
                      {"fps", 50},
                      {"until", 0.6},
                      {"steps",
                       {{{"at", 0.2}, {"screenshot", file("beside.png").string()}},
                        {{"at", 0.3}, {"move", "Stone"}, {"position", {23, 16, 400}}},
                        {{"at", 0.5}, {"screenshot", file("gone.png").string()}}}}};
    talon::WindowPlay window(windowOptions(), std::nullopt);
    talon::RunOptions o = options("data-stone", "stone.jsonl");
    o.contentDir = content;
    o.host = &window;
    talon::ScenarioRunner runner(scenario(doc), o);
    ASSERT_EQ(runner.run(), 0);
    const talon::Image beside = readPng(file("beside.png")), gone = readPng(file("gone.png"));
    // The camera looks straight down from 25 m (picture right is +x, down is +z); the sun drops
    // the stone's shadow about 7 m towards -x and 9 m towards +z: the picture's lower right.
    int shaded = 0, elsewhere = 0;
    for (int y = 0; y < 1080; y += 3)
        for (int x = 0; x < 1920; x += 3) {
            const float px = static_cast<float>(x), py = static_cast<float>(y);
            const bool darker = brightness(at(beside, px, py)) * 4 < brightness(at(gone, px, py)) * 3;
            (x > 1152 && y > 540 ? shaded : elsewhere) += darker;
        }
    EXPECT_GT(shaded, 200) << "the stone's shadow lies in the picture";
    EXPECT_LT(elsewhere, 20) << "and nothing else darkens";
}

// A left button press or release at a point of the reference frame, in a 1280 x 720 window.
SDL_Event mouseEvent(float x, float y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(x / 1920.0f * 1280.0f);
    e.button.y = static_cast<int>((1.0f - y / 1080.0f) * 720.0f);
    return e;
}

SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<std::uint8_t>(id);
    return e;
}

// A play of quest 0 from its briefing, started at 0.5 s (the tutorial seen), then `steps`.
json inTheLevel(double until, const json& steps) {
    json all = json::array({{{"at", 0.5}, {"click", "Canvas/InstructionPanel/StartBtn"}}});
    for (const json& s : steps) all.push_back(s);
    return {{"start", "GamePlay"},
            {"fps", 50},
            {"until", until},
            {"prefs", {{"currentQuest", {{"int", 0}}}, {"Tutorial", {{"int", 1}}}}},
            {"steps", all}};
}

// Runs each call after the frame ending at its time (a device's change, which SDL turns into
// events for the next frame).
void at(EventHost& host, std::multimap<double, std::function<void()>> calls) {
    host.onFrame = [calls = std::move(calls)](talon::Runtime&, double t) mutable {
        for (auto it = calls.begin(); it != calls.end() && it->first <= t + 1e-9; it = calls.erase(it)) it->second();
    };
}

}  // namespace

namespace {

// The values of every `inspect` record of a trace, in order.
std::vector<json> inspected(const fs::path& trace) {
    std::ifstream in(trace);
    std::vector<json> values;
    for (std::string line; std::getline(in, line);) {
        const json r = json::parse(line);
        if (r["type"] == "inspect") values.push_back(r["values"]);
    }
    return values;
}

TEST_F(WindowPlayTest, AClickWhereTheSoundButtonIsDrawnMutesTheGame) {
    const json doc = {{"start", "MainMenu"},
                      {"fps", 50},
                      {"until", 1.2},
                      {"prefs", {{"Policy", {{"int", 2}}}}},
                      {"steps", {{{"at", 1.0}, {"inspect", {"Canvas/Menu/MainPanel/SoundBtn#Image.sprite"}}}}}};
    const talon::WindowOptions w = windowOptions();
    talon::WindowPlay window(w, std::nullopt);
    // The middle of the button's rectangle [60, 60, 100, 100].
    EventHost host(window, {{0.5, mouseEvent(110, 110, true)}, {0.54, mouseEvent(110, 110, false)}});
    ASSERT_EQ(play(doc, "sound.jsonl", &host, &window), 0);
    const std::vector<json> values = inspected(file("sound.jsonl"));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0]["Canvas/Menu/MainPanel/SoundBtn#Image.sprite"], "sound_off");
}

// Escape presses the level's pause button, Escape again the pause panel's resume, and losing the
// window's focus pauses as the pause button would; the recording holds those presses as clicks,
// so a headless replay pauses and resumes alike.
TEST_F(WindowPlayTest, EscapeAndFocusLossPauseTheLevelAndTheRecordingReplaysIt) {
    const json paused = {"timescale", "Canvas/pausePanel:active"};
    const json doc = inTheLevel(2.6,
                                {{{"at", 0.9}, {"inspect", paused}},
                                 {{"at", 1.3}, {"inspect", paused}},
                                 {{"at", 1.8}, {"inspect", paused}},
                                 {{"at", 2.4}, {"inspect", paused}}});
    const talon::WindowOptions w = windowOptions();
    talon::WindowPlay window(w, file("paused.json"));
    EventHost host(window,
                   {{1.0, keyEvent(SDLK_ESCAPE, true)},
                    {1.04, keyEvent(SDLK_ESCAPE, false)},
                    {1.5, keyEvent(SDLK_ESCAPE, true)},
                    {1.54, keyEvent(SDLK_ESCAPE, false)},
                    {2.0, windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}});
    ASSERT_EQ(play(doc, "pause.jsonl", &host, &window), 0);
    const std::vector<json> played = inspected(file("pause.jsonl"));
    ASSERT_EQ(played.size(), 4u);
    const auto state = [](const json& v) { return std::pair{v["timescale"].get<double>(), v["Canvas/pausePanel:active"].get<bool>()}; };
    EXPECT_EQ(state(played[0]), std::pair(1.0, false)) << "playing";
    EXPECT_EQ(state(played[1]), std::pair(0.0, true)) << "Escape paused";
    EXPECT_EQ(state(played[2]), std::pair(1.0, false)) << "Escape again resumed";
    EXPECT_EQ(state(played[3]), std::pair(0.0, true)) << "focus loss paused";

    const json recorded = json::parse(std::ifstream(file("paused.json")));
    int escapes = 0;
    for (const json& s : recorded["steps"]) escapes += s.contains("press") && s["press"] == "Escape";
    EXPECT_EQ(escapes, 0) << "the key went to the buttons, not the game";
    talon::ScenarioRunner replay(talon::Scenario::load(file("paused.json").string()), options("data-replay", "replay.jsonl"));
    ASSERT_EQ(replay.run(), 0);
    EXPECT_EQ(inspected(file("replay.jsonl")), played);
}

}  // namespace

namespace {

// A controller plugged in while the game runs (SDL's virtual joystick, seen as a game
// controller): its left stick pushed right turns the bird.
TEST_F(WindowPlayTest, AGamepadPluggedInDuringPlayTurnsTheBirdWithItsStick) {
    const std::string turn = "@BaldEagleCharacterScript#BaldEagleCharacterScript.yawVelocity";
    const json doc =
        inTheLevel(2.2, {{{"at", 1.0}, {"inspect", {turn}}}, {{"at", 1.6}, {"inspect", {turn}}}, {{"at", 2.1}, {"inspect", {turn}}}});
    const talon::WindowOptions w = windowOptions();
    talon::WindowPlay window(w, std::nullopt);
    EventHost host(window, std::multimap<double, SDL_Event>{});
    SDL_Joystick* stick = nullptr;
    std::multimap<double, std::function<void()>> calls;
    calls.emplace(0.6, [&] {
        const int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        stick = SDL_JoystickOpen(index);
        ASSERT_NE(stick, nullptr) << SDL_GetError();
    });
    calls.emplace(1.2, [&] { SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767); });
    calls.emplace(1.8, [&] { SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0); });
    at(host, std::move(calls));
    ASSERT_EQ(play(doc, "pad.jsonl", &host, &window), 0);
    if (stick) {
        SDL_JoystickClose(stick);
        SDL_JoystickDetachVirtual(0);
    }
    const std::vector<json> values = inspected(file("pad.jsonl"));
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0][turn], 0.0);
    EXPECT_GT(values[1][turn].get<double>(), 0.0) << "the stick to the right turns right";
    EXPECT_EQ(values[2][turn], 0.0) << "the stick back in the middle";
}

}  // namespace

namespace {

// F3 opens the settings; a change is written at once to the settings file, which a later play
// reads, and nothing of it reaches the saved game or the game's input.
TEST_F(WindowPlayTest, SettingsChangedInThePanelSurviveARestartAndLeaveTheSavedGameAlone) {
    const fs::path settingsFile = file("config/talon/settings.json");
    const json doc = {{"start", "GamePlay"},
                      {"fps", 50},
                      {"until", 1.6},
                      {"prefs", {{"currentQuest", {{"int", 0}}}, {"Tutorial", {{"int", 1}}}}},
                      {"steps", {{{"at", 1.3}, {"screenshot", file("settings.png").string()}}}}};
    const talon::WindowOptions w = windowOptions(true);
    {
        talon::WindowPlay window(w, std::nullopt, talon::UserSettings{}, settingsFile);
        EXPECT_TRUE(window.cameraFollows());
        // Master volume down a step by key; camera follow off by a click on its row.
        EventHost host(window,
                       {{0.5, keyEvent(SDLK_F3, true)},
                        {0.6, keyEvent(SDLK_LEFT, true)},
                        {1.0, mouseEvent(700, 688, true)},
                        {1.04, mouseEvent(700, 688, false)}});
        ASSERT_EQ(play(doc, "settings.jsonl", &host, &window), 0);
        EXPECT_TRUE(window.settingsShown());
        EXPECT_FALSE(window.cameraFollows()) << "the switch takes effect at once";
    }
    const talon::UserSettings kept = talon::UserSettings::load(settingsFile);
    EXPECT_FLOAT_EQ(kept.masterVolume, 0.9f);
    EXPECT_FALSE(kept.cameraFollow);
    const json end = endRecord(file("settings.jsonl"));
    for (const auto& [key, value] : end["prefs"].items())
        for (const char* setting : {"olume", "creen", "amera", "indow", "eys"})
            EXPECT_EQ(key.find(setting), std::string::npos) << "the saved game holds no setting: " << key;
    for (const auto& entry : fs::recursive_directory_iterator(file("data-settings.jsonl")))
        EXPECT_EQ(entry.path().filename().string().find("settings"), std::string::npos) << entry.path();
    std::ifstream trace(file("settings.jsonl"));
    for (std::string line; std::getline(trace, line);) EXPECT_EQ(line.find("\"timescale\",\"value\":0"), std::string::npos) << line;
}

}  // namespace

namespace {

TEST_F(WindowPlayTest, F11AndAltEnterSwitchFullscreen) {
    const json doc = {{"start", "MainMenu"}, {"fps", 50}, {"until", 1.0}, {"prefs", {{"Policy", {{"int", 2}}}}}};
    talon::WindowPlay window(windowOptions(), std::nullopt);
    SDL_Event altEnter = keyEvent(SDLK_RETURN, true);
    altEnter.key.keysym.mod = KMOD_LALT;
    std::vector<bool> seen;
    EventHost host(window, {{0.2, keyEvent(SDLK_F11, true)}, {0.6, altEnter}});
    at(host, {{0.5, [&] { seen.push_back(window.fullscreen()); }}});
    ASSERT_EQ(play(doc, "fullscreen.jsonl", &host, &window), 0);
    seen.push_back(window.fullscreen());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
