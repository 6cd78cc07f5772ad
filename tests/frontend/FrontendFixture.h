#pragma once

#include "app/GameLibraries.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Runtime.h"
#include "platform/sandbox/Sandboxes.h"
#include "platform/storage/StorageSystem.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace talon::frontend_tests {

/// Has every runtime of this test program register every game library, as the `talon` command
/// does (the shipped scenes use them all); the first runtime registers them, so this must come
/// before it.
inline void addGameLibrariesOnce() {
    static const bool added = (registerGameLibraries(), true);
    (void)added;
}

/// A runtime over the front end's fixture content and a fresh data folder, with the log and
/// the trace captured, driven frame by frame at 60 frames per second.
class FrontendTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    FrontendTest() {
        addGameLibrariesOnce();
        dataRoot_ = testing_support::freshTestFolder("frontend");
        Log::setConsole(false);
        Trace::setSink([this](std::string_view type, const nlohmann::json& fields) {
            nlohmann::json record = fields;
            record["type"] = type;
            trace.push_back(std::move(record));
        });
    }
    ~FrontendTest() override {
        runtime.reset();
        Trace::setSink({});
        Log::setConsole(true);
        std::error_code ec;
        std::filesystem::remove_all(dataRoot_, ec);
    }

    /// Creates the runtime over a fresh data folder (settings overrides optional); the stores
    /// work from here on.
    void boot(const nlohmann::json& settings = nlohmann::json::object()) {
        RuntimeOptions options;
        options.contentDir = std::filesystem::path(TALON_SOURCE_DIR) / "tests/fixtures/frontend/content";
        options.dataDir = dataRoot_ / std::to_string(++boots_);
        options.services = allSandboxes();
        if (!settings.empty()) options.settingsOverrides.push_back({settings, "test settings"});
        runtime = std::make_unique<Runtime>(options);
    }
    /// Boots when needed and loads `scene`.
    void start(const std::string& scene, const nlohmann::json& settings = nlohmann::json::object()) {
        if (!runtime) boot(settings);
        runtime->start(scene);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime->frame(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    Engine& engine() { return runtime->engine(); }
    std::string sceneName() { return engine().activeScene() ? engine().activeScene()->name() : std::string(); }
    SceneObject& at(const std::string& path) {
        SceneObject* o = engine().findPath(path);
        if (!o) throw std::runtime_error("test: no object " + path);
        return *o;
    }
    /// A root object of the active scene, created inactive so that fields can be set before
    /// its hooks run; `setActive(true)` brings it to life.
    SceneObject& inactiveObject(const std::string& name) {
        SceneObject& o = engine().createObject(name);
        o.setActive(false);
        return o;
    }

    std::vector<nlohmann::json> records(const std::string& type) const {
        std::vector<nlohmann::json> out;
        for (auto& r : trace)
            if (r["type"] == type) out.push_back(r);
        return out;
    }
    /// Texts of the log records, in order.
    std::vector<std::string> logLines() const {
        std::vector<std::string> out;
        for (auto& r : records("log")) out.push_back(r["text"]);
        return out;
    }
    std::vector<nlohmann::json> dataLines(const std::string& file) const {
        std::vector<nlohmann::json> out;
        auto bytes = StorageSystem::current().data().readFile(file);
        if (!bytes) return out;
        std::string text(bytes->begin(), bytes->end());
        std::size_t from = 0;
        for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1) out.push_back(nlohmann::json::parse(text.substr(from, nl - from)));
        return out;
    }

    std::vector<nlohmann::json> trace;
    std::unique_ptr<Runtime> runtime;

private:
    std::filesystem::path dataRoot_;
    int boots_ = 0;
    /// Log lines reach the trace as "log" records, as the scenario runner writes them.
    ScopedLogSink logToTrace_{[](LogLevel level, std::string_view text) {
        Trace::record("log", {{"level", level == LogLevel::Error ? "error" : "info"}, {"text", text}});
    }};
};

}  // namespace talon::frontend_tests
