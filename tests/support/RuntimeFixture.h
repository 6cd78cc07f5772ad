// The one way behaviour tests run content on the real runtime: a fresh data folder per runtime,
// the sandbox services, settings overrides, the log and the trace collected, and frames of a
// fixed length. Test fixtures derive from RuntimeTest and add what their folder needs.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Runtime.h"
#include "platform/sandbox/Sandboxes.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace talon::testing_support {

/// What a test folder's runtimes are made of.
struct RuntimeSetup {
    /// Content folder, relative to the source folder (`tests/fixtures/NAME/content`).
    std::string content = {};
    /// Adds the game libraries the content needs (`Runtime::addGameLibrary`); run before each
    /// runtime, which registers what is new.
    std::function<void()> libraries = {};
    /// Unscaled seconds of one `frame()`.
    float frameSeconds = 0.02f;
    /// A runtime over `content`, without settings overrides, is ready when the test starts;
    /// off, the test calls `boot` itself.
    bool bootAtSetUp = true;
    /// Log lines also reach the trace as "log" records, as a scenario run writes them.
    bool logInTrace = false;
};

class RuntimeTest : public ::testing::Test {
protected:
    /// One physics step per frame, so every frame's input reaches the zone hooks.
    static constexpr float kFrame = 0.02f;

    explicit RuntimeTest(RuntimeSetup setup) : setup_(std::move(setup)) {}
    /// Runs `tests/fixtures/FIXTURE/content` at one physics step per frame.
    RuntimeTest(const std::string& fixture, std::function<void()> libraries)
        : RuntimeTest(RuntimeSetup{"tests/fixtures/" + fixture + "/content", std::move(libraries)}) {}

    void SetUp() override {
        Log::setConsole(false);
        const std::string fixture = std::filesystem::path(setup_.content).parent_path().filename().string();
        workDir = freshTestFolder(fixture.empty() ? "shipped" : fixture);
        logSink_ = std::make_unique<ScopedLogSink>([this](LogLevel level, std::string_view text) {
            (level == LogLevel::Error ? errors : infos).emplace_back(text);
            if (setup_.logInTrace) Trace::record("log", {{"level", level == LogLevel::Error ? "error" : "info"}, {"text", text}});
        });
        Trace::setSink([this](std::string_view type, const nlohmann::json& fields) {
            nlohmann::json record = fields;
            record["type"] = type;
            trace.push_back(std::move(record));
        });
        if (setup_.bootAtSetUp) boot();
    }

    void TearDown() override {
        runtime.reset();
        Trace::setNarrator({});
        Trace::setSink({});
        logSink_.reset();
        Log::setConsole(true);
        std::error_code ec;
        std::filesystem::remove_all(workDir, ec);
    }

    /// A runtime over the setup's content with `settings` over its settings file.
    void boot(const nlohmann::json& settings = nlohmann::json::object()) { bootOn(setup_.content, settings); }

    /// A runtime over `content` (relative to the source folder) and a fresh data folder, with
    /// `settings` over its settings file. The runtime before it goes first; the log lists and
    /// the trace start empty, and the new runtime's own start-up lines are in them.
    void bootOn(const std::string& content, const nlohmann::json& settings = nlohmann::json::object()) {
        runtime.reset();
        infos.clear();
        errors.clear();
        trace.clear();
        if (setup_.libraries) setup_.libraries();
        dataDir = workDir / ("data" + std::to_string(++boots_));
        RuntimeOptions options;
        options.contentDir = std::filesystem::path(TALON_SOURCE_DIR) / content;
        options.dataDir = dataDir;
        options.services = allSandboxes();
        if (!settings.empty()) options.settingsOverrides.push_back({settings, "test settings"});
        runtime = std::make_unique<Runtime>(options);
    }

    /// One frame of the setup's length; while a full-screen ad covers the game the runtime
    /// holds it, as on a phone.
    void frame() { runtime->frame(setup_.frameSeconds); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    /// Frames for `seconds` of unscaled time, rounded to whole frames.
    void run(double seconds) { frames(static_cast<int>(std::lround(seconds / setup_.frameSeconds))); }

    /// The content folder the runtimes read unless `bootOn` names another.
    std::filesystem::path contentDir() const { return std::filesystem::path(TALON_SOURCE_DIR) / setup_.content; }
    Engine& engine() { return runtime->engine(); }
    /// The active scene's name, "" when none is loaded.
    std::string sceneName() { return engine().activeScene() ? engine().activeScene()->name() : std::string(); }

    /// Any object (active or not) by path from a scene root; throws when there is none.
    SceneObject& object(const std::string& path) {
        SceneObject* o = engine().findPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    T& component(const std::string& path) {
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    /// A root object of the active scene, created inactive so that fields can be set before
    /// its hooks run; `setActive(true)` brings it to life.
    SceneObject& inactiveObject(const std::string& name) {
        SceneObject& o = engine().createObject(name);
        o.setActive(false);
        return o;
    }

    /// An info line logged exactly so, and how many times.
    bool logged(const std::string& line) const { return loggedCount(line) > 0; }
    long loggedCount(const std::string& line) const { return std::count(infos.begin(), infos.end(), line); }
    /// The trace records of `type`, in order.
    std::vector<nlohmann::json> records(const std::string& type) const {
        std::vector<nlohmann::json> out;
        for (const auto& r : trace)
            if (r["type"] == type) out.push_back(r);
        return out;
    }

    /// The test's folder; each runtime's data folder is a fresh one inside it.
    std::filesystem::path workDir, dataDir;
    std::unique_ptr<Runtime> runtime;
    /// Log lines since the runtime was made, by level.
    std::vector<std::string> infos, errors;
    /// Every trace record since the runtime was made, its type under "type". A fixture that
    /// installs a sink of its own takes the records over.
    std::vector<nlohmann::json> trace;

private:
    RuntimeSetup setup_;
    int boots_ = 0;
    std::unique_ptr<ScopedLogSink> logSink_;
};

}  // namespace talon::testing_support
