// What the window host's tests share: reading their screenshots, pixels of the reference frame,
// a host that puts SDL events in the queue as a person would, and the fixture that skips
// without a display.
#pragma once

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

namespace talon::window_test {

using nlohmann::json;
namespace fs = std::filesystem;

inline const fs::path kContent = fs::path(TALON_SOURCE_DIR) / "content";
inline constexpr int kWidth = 1280, kHeight = 720;

inline talon::Image readPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return talon::Png::decode(bytes);
}

struct Rgb {
    int r, g, b;
};

// The pixel at a point of the reference frame (origin bottom-left).
inline Rgb at(const talon::Image& image, float x, float y) {
    const int px = std::clamp(static_cast<int>(x / 1920.0f * static_cast<float>(image.width)), 0, image.width - 1);
    const int py = std::clamp(static_cast<int>((1.0f - y / 1080.0f) * static_cast<float>(image.height)), 0, image.height - 1);
    const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(px)) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

inline bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Pixels inside a reference rectangle that pass `test`.
inline int count(const talon::Image& image, float x0, float y0, float x1, float y1, const std::function<bool(Rgb)>& test) {
    // Every 1.5 reference pixels, counted in whole steps so that no sum of steps drifts.
    constexpr float step = 1.5f;
    const auto steps = [](float from, float to) { return static_cast<int>(std::ceil((to - from) / step)); };
    int n = 0;
    for (int j = 0; j < steps(y0, y1); ++j)
        for (int i = 0; i < steps(x0, x1); ++i)
            n += test(at(image, x0 + step * static_cast<float>(i), y0 + step * static_cast<float>(j))) ? 1 : 0;
    return n;
}

inline SDL_Event keyEvent(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    return e;
}

// A host that forwards to the window and, at given frames, puts SDL events in the queue as if a
// person pressed keys or moved the mouse; `onFrame` sees the runtime after each frame.
class EventHost : public talon::FrameHost {
public:
    EventHost(talon::WindowPlay& play, std::multimap<double, SDL_Event> events) : play_(play), events_(std::move(events)) {}
    EventHost(talon::WindowPlay& play, const std::multimap<double, std::pair<SDL_Keycode, bool>>& keys) : play_(play) {
        for (const auto& [t, key] : keys) events_.insert({t, keyEvent(key.first, key.second)});
    }
    void started(talon::Runtime& r, const talon::Scenario& s) override { play_.started(r, s); }
    void frameStart(talon::Runtime& r, double t) override { play_.frameStart(r, t); }
    bool frameDone(talon::Runtime& r, double t) override {
        for (auto it = events_.begin(); it != events_.end() && it->first <= t + 1e-9; it = events_.erase(it)) {
            SDL_Event e = it->second;
            SDL_PushEvent(&e);
        }
        const bool open = play_.frameDone(r, t);
        if (onFrame) onFrame(r, t);
        return open;
    }
    void stepRan(const talon::ScenarioStep& step, double t) override { play_.stepRan(step, t); }
    void traced(std::string_view type, const json& fields) override { play_.traced(type, fields); }
    void screenshot(const fs::path& file) override { play_.screenshot(file); }
    void ended(double t) override { play_.ended(t); }

    std::function<void(talon::Runtime&, double)> onFrame;

private:
    talon::WindowPlay& play_;
    std::multimap<double, SDL_Event> events_;
};
using KeyboardHost = EventHost;

class WindowTest : public ::testing::Test {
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

    static talon::WindowOptions windowOptions(bool cameraFollows = false) {
        talon::WindowOptions w;
        w.width = kWidth;
        w.height = kHeight;
        w.vsync = false;
        w.cameraFollows = cameraFollows;
        return w;
    }

    talon::RunOptions options(const std::string& data, const std::string& trace) const {
        talon::RunOptions o;
        o.contentDir = kContent;
        o.dataDir = file(data);
        o.traceFile = file(trace);
        return o;
    }

    static talon::Scenario scenario(const json& doc) { return talon::Scenario::parse(doc, "test scenario"); }

    // Runs in the window at 1280 x 720; returns the exit status.
    int play(const json& doc, const std::string& trace, talon::FrameHost* host = nullptr, talon::WindowPlay* window = nullptr) {
        std::unique_ptr<talon::WindowPlay> own;
        if (!window) window = (own = std::make_unique<talon::WindowPlay>(windowOptions(), std::nullopt)).get();
        talon::RunOptions o = options("data-" + trace, trace);
        o.host = host ? host : window;
        talon::ScenarioRunner runner(scenario(doc), o);
        return runner.run();
    }

    static json endRecord(const fs::path& trace) {
        std::ifstream in(trace);
        json last;
        for (std::string line; std::getline(in, line);) last = json::parse(line);
        return last;
    }

    // Records of a type in a trace.
    static std::vector<json> records(const fs::path& trace, const std::string& type) {
        std::ifstream in(trace);
        std::vector<json> found;
        for (std::string line; std::getline(in, line);)
            if (json r = json::parse(line); r["type"] == type) found.push_back(std::move(r));
        return found;
    }

    // "level_success" analytics events in a trace.
    static int successes(const fs::path& trace) {
        int n = 0;
        for (const json& r : records(trace, "analytics")) n += r["event"] == "level_success";
        return n;
    }

    fs::path folder_;
};

}  // namespace talon::window_test
