// One way for behaviour tests to run a fixture's content on the real runtime: a fresh data
// folder per test, the sandbox services, the log collected, frames of one physics step each.
// Test fixtures derive from RuntimeTest and add what their folder needs.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Runtime.h"
#include "platform/sandbox/Sandboxes.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace talon::testing_support {

class RuntimeTest : public ::testing::Test {
protected:
    /// One physics step per frame, so every frame's input reaches the zone hooks.
    static constexpr float kFrame = 0.02f;

    /// Runs `tests/fixtures/FIXTURE/content`; `registerLibraries` adds the game libraries it needs.
    RuntimeTest(std::string fixture, std::function<void()> registerLibraries)
        : fixture_(std::move(fixture)), registerLibraries_(std::move(registerLibraries)) {}

    void SetUp() override {
        if (registerLibraries_) registerLibraries_();
        Log::setConsole(false);
        dataDir = freshTestFolder(fixture_);
        RuntimeOptions options;
        options.contentDir = std::filesystem::path(TALON_SOURCE_DIR) / "tests/fixtures" / fixture_ / "content";
        options.dataDir = dataDir;
        options.services = allSandboxes();
        runtime = std::make_unique<Runtime>(options);
        logSink = std::make_unique<ScopedLogSink>([this](LogLevel level, std::string_view text) {
            (level == LogLevel::Error ? errors : infos).emplace_back(text);
        });
    }

    void TearDown() override {
        Trace::setNarrator({});
        Trace::setSink({});
        logSink.reset();
        runtime.reset();
        std::filesystem::remove_all(dataDir);
    }

    void frame() { runtime->frame(kFrame); }
    void run(float seconds) {
        const int n = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < n; ++i) frame();
    }

    /// Any object (active or not) by path from a scene root; throws when there is none.
    SceneObject& object(const std::string& path) {
        SceneObject* o = runtime->engine().findPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    T& component(const std::string& path) {
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }

    /// An info line logged exactly so.
    bool logged(const std::string& line) const {
        for (auto& l : infos)
            if (l == line) return true;
        return false;
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<ScopedLogSink> logSink;
    std::vector<std::string> infos, errors;

    /// The fixture folder's name under tests/fixtures.
    std::string fixture_;

private:
    std::function<void()> registerLibraries_;
};

}  // namespace talon::testing_support
