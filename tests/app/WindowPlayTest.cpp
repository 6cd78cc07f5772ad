// The window host under a virtual display (the test program runs under xvfb-run): scenarios
// from the menu into the level, checked in the pixels of the screenshot step, and a play from
// the keyboard recorded and replayed headless to the same end.
#include "app/GameLibraries.h"
#include "app/WindowPlay.h"
#include "platform/media/Png.h"
#include "scenario/ScenarioRunner.h"
#include "tests/support/TestFolder.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const fs::path kContent = fs::path(TALON_SOURCE_DIR) / "content";
constexpr int kWidth = 1280, kHeight = 720;

talon::Image readPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return talon::Png::decode(bytes);
}

struct Rgb {
    int r, g, b;
};

// The pixel at a point of the reference frame (origin bottom-left).
Rgb at(const talon::Image& image, float x, float y) {
    const int px = std::clamp(static_cast<int>(x / 1920.0f * static_cast<float>(image.width)), 0, image.width - 1);
    const int py = std::clamp(static_cast<int>((1.0f - y / 1080.0f) * static_cast<float>(image.height)), 0, image.height - 1);
    const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(px)) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Pixels inside a reference rectangle that pass `test`.
int count(const talon::Image& image, float x0, float y0, float x1, float y1, const std::function<bool(Rgb)>& test) {
    int n = 0;
    for (float y = y0; y < y1; y += 1.5f)
        for (float x = x0; x < x1; x += 1.5f) n += test(at(image, x, y)) ? 1 : 0;
    return n;
}

// A host that forwards to the window and, at given frames, puts SDL events in the queue as if a
// person pressed keys.
class KeyboardHost : public talon::FrameHost {
public:
    KeyboardHost(talon::WindowPlay& play, std::multimap<double, std::pair<SDL_Keycode, bool>> keys) : play_(play), keys_(std::move(keys)) {}
    void started(talon::Runtime& r, const talon::Scenario& s) override { play_.started(r, s); }
    void frameStart(talon::Runtime& r, double t) override { play_.frameStart(r, t); }
    bool frameDone(talon::Runtime& r, double t) override {
        for (auto it = keys_.begin(); it != keys_.end() && it->first <= t + 1e-9; it = keys_.erase(it)) {
            SDL_Event e{};
            e.type = it->second.second ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.sym = it->second.first;
            SDL_PushEvent(&e);
        }
        return play_.frameDone(r, t);
    }
    void stepRan(const talon::ScenarioStep& step, double t) override { play_.stepRan(step, t); }
    void traced(std::string_view type, const json& fields) override { play_.traced(type, fields); }
    void screenshot(const fs::path& file) override { play_.screenshot(file); }
    void ended(double t) override { play_.ended(t); }

private:
    talon::WindowPlay& play_;
    std::multimap<double, std::pair<SDL_Keycode, bool>> keys_;
};

class WindowPlayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { talon::registerGameLibraries(); }
    void SetUp() override {
        const std::string missing = talon::GameWindow::displayMissing();
        if (!missing.empty() && std::getenv("TALON_REQUIRE_WINDOW")) FAIL() << missing << " (TALON_REQUIRE_WINDOW is set)";
        if (!missing.empty()) GTEST_SKIP() << missing;
        folder_ = talon::testing_support::freshTestFolder("window");
    }
    void TearDown() override {
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }

    fs::path file(const std::string& name) const { return folder_ / name; }

    talon::RunOptions options(const std::string& data, const std::string& trace) const {
        talon::RunOptions o;
        o.contentDir = content_;
        o.dataDir = file(data);
        o.traceFile = file(trace);
        return o;
    }

    talon::Scenario scenario(json doc) const { return talon::Scenario::parse(doc, "test scenario"); }

    // Runs in the window at 1280 x 720; returns the exit status.
    int play(json doc, const std::string& trace, talon::FrameHost* host = nullptr, talon::WindowPlay* window = nullptr) {
        talon::WindowOptions w;
        w.width = kWidth;
        w.height = kHeight;
        w.vsync = false;
        std::unique_ptr<talon::WindowPlay> own;
        if (!window) window = (own = std::make_unique<talon::WindowPlay>(w, std::nullopt)).get();
        talon::RunOptions o = options("data-" + trace, trace);
        o.host = host ? host : window;
        talon::ScenarioRunner runner(scenario(std::move(doc)), o);
        return runner.run();
    }

    static json endRecord(const fs::path& trace) {
        std::ifstream in(trace);
        json last;
        for (std::string line; std::getline(in, line);) last = json::parse(line);
        return last;
    }

    // "level_success" analytics events in a trace.
    static int successes(const fs::path& trace) {
        std::ifstream in(trace);
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            const json r = json::parse(line);
            n += r["type"] == "analytics" && r["event"] == "level_success";
        }
        return n;
    }

    fs::path folder_;
    fs::path content_ = kContent;
};

json menuIntoLevel(const fs::path& folder, json extraSteps) {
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
    for (auto& s : extraSteps) steps.push_back(s);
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

    // In the level: sky across the top, between the buttons.
    const talon::Image level = readPng(file("level.png"));
    const auto sky = [](Rgb c) { return c.b > 150 && c.b > c.r + 30 && c.b > c.g; };
    EXPECT_GT(count(level, 600, 880, 1150, 940, sky), 0.9 * (550 / 1.5) * (60 / 1.5));
    // The bird's brown body in the middle of the picture's width, low down where the camera
    // settles behind it, and none of it at the sides.
    const auto brown = [](Rgb c) { return c.r > c.g + 10 && c.g > c.b && c.r < 160 && c.r - c.b > 25; };
    EXPECT_GT(count(level, 860, 0, 1060, 200, brown), 1000);
    EXPECT_LT(count(level, 400, 0, 600, 200, brown), 50);

    // The hunger bar [40, 1020, 360, 24]: its fill's length follows fillAmount.
    const auto fillLength = [&](const talon::Image& image) {
        const Rgb fill = at(image, 42, 1032);
        float x = 42;
        while (x < 400 && near(at(image, x, 1032), fill, 30)) x += 1;
        return x - 40;
    };
    EXPECT_NEAR(fillLength(readPng(file("half.png"))), 180, 6);
    EXPECT_NEAR(fillLength(readPng(file("quarter.png"))), 90, 6);
}

TEST_F(WindowPlayTest, AKeyboardPlayOfQuestZeroIsRecordedAndReplaysHeadlessToTheSameEnd) {
    talon::WindowOptions w;
    w.width = kWidth;
    w.height = kHeight;
    w.vsync = false;
    talon::WindowPlay window(w, file("recorded.json"));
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
    talon::WindowOptions w;
    w.width = kWidth;
    w.height = kHeight;
    w.vsync = false;
    talon::WindowPlay window(w, std::nullopt);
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
    for (float y = 900; y < 1050; y += 10)
        for (float x = 30; x < 700; x += 10) {
            const Rgb a = at(plain, x, y), b = at(developer, x, y);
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
    content_ = fs::path(TALON_SOURCE_DIR) / "tests/fixtures/window/sunlit";
    const json doc = {{"start", "Meadow"},
                      {"fps", 50},
                      {"until", 0.6},
                      {"steps",
                       {{{"at", 0.2}, {"screenshot", file("cast.png").string()}},
                        {{"at", 0.3}, {"move", "Caster"}, {"position", {0, 3, 400}}},
                        {{"at", 0.5}, {"screenshot", file("bare.png").string()}}}}};
    ASSERT_EQ(play(doc, "sunlit.jsonl"), 0);
    const talon::Image cast = readPng(file("cast.png")), bare = readPng(file("bare.png"));
    const auto red = [](Rgb c) { return c.r > 150 && c.g < 60 && c.b < 60; };
    double boxX = 0, boxY = 0, shadowX = 0, shadowY = 0;
    int box = 0, shadow = 0, elsewhere = 0;
    std::vector<int> ground;
    int dirt = 0;
    for (float y = 0; y < 1080; y += 3)
        for (float x = 0; x < 1920; x += 3) {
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

}  // namespace
