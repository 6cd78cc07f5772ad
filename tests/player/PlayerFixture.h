// A scene of the player fixture content run frame by frame: a fresh data folder per test, frames
// of one physics step each, and input applied at the start of a frame as a player's would be.
#pragma once

#include "frontend/FrontendLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/input/InputSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/sandbox/Sandboxes.h"
#include "platform/storage/Prefs.h"
#include "player/PlayerLibrary.h"
#include "quest/QuestLibrary.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace talon::test {

inline void registerPlayerTestLibraries() {
    static const bool once = [] {
        Runtime::addGameLibrary(&registerPlayerLibrary);
        Runtime::addGameLibrary(&registerQuestLibrary);
        Runtime::addGameLibrary(&registerFrontendLibrary);
        return true;
    }();
    (void)once;
}

class PlayerTest : public testing_support::RuntimeTest {
protected:
    PlayerTest() : RuntimeTest("player", &registerPlayerTestLibraries) {}

    void SetUp() override {
        RuntimeTest::SetUp();
        runtime->setFrameStartHook([this] {
            auto actions = std::move(atFrameStart);
            atFrameStart.clear();
            for (auto& act : actions) act(runtime->input().state());
        });
        Trace::setSink([this](std::string_view type, const nlohmann::json& fields) {
            if (type == "sound") sounds.push_back(fields);
        });
    }

    /// Loads a scene of the fixture and runs its first frame.
    void start(const std::string& scene) {
        runtime->start(scene);
        frame();
    }
    /// Runs frames until `done` holds, at most `seconds`; returns whether it came.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        const int n = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < n && !done(); ++i) frame();
        return done();
    }

    /// Input from the start of the next frame on (the frame is not run).
    void press(const std::string& key) {
        atFrameStart.push_back([key](InputState& s) { s.press(key); });
    }
    void release(const std::string& key) {
        atFrameStart.push_back([key](InputState& s) { s.release(key); });
    }
    /// Down for one frame: runs that frame.
    void tap(const std::string& key) {
        atFrameStart.push_back([key](InputState& s) { s.tap(key); });
        frame();
    }
    void axis(const std::string& name, float value) { runtime->input().state().setAxis(name, value); }
    /// A touch at a screen point (reference frame): runs the frame where it begins.
    void touch(Vec2 at) {
        atFrameStart.push_back([at](InputState& s) { s.beginTouch(at); });
        frame();
    }

    bool exists(const std::string& path) { return Engine::current().findPath(path) != nullptr; }
    /// Error lines holding `text`.
    std::vector<std::string> errorsWith(const std::string& text) const {
        std::vector<std::string> out;
        for (auto& e : errors)
            if (e.find(text) != std::string::npos) out.push_back(e);
        return out;
    }
    /// "sound" trace records with this action (and clip, when given).
    int soundCount(const std::string& action, const std::string& clip = "") const {
        int n = 0;
        for (auto& s : sounds)
            if (s["action"] == action && (clip.empty() || s["clip"] == clip)) ++n;
        return n;
    }

    std::vector<std::function<void(InputState&)>> atFrameStart;
    std::vector<nlohmann::json> sounds;
};

}  // namespace talon::test
