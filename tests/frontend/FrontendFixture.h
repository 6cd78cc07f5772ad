#pragma once

#include "app/GameLibraries.h"
#include "platform/storage/StorageSystem.h"
#include "tests/support/RuntimeFixture.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace talon::frontend_tests {

/// Runtimes over the front end's fixture content, driven frame by frame at 60 frames per
/// second, with every game library registered as the `talon` command does (the shipped scenes
/// use them all) and the log lines in the trace. A test boots when it is ready: `start` boots
/// when no runtime runs, so `runtime.reset()` and `start` give a fresh install.
class FrontendTest : public testing_support::RuntimeTest {
protected:
    static constexpr float kFrame = 1.0f / 60;

    FrontendTest()
        : RuntimeTest({.content = "tests/fixtures/frontend/content",
                       .libraries = &registerGameLibraries,
                       .frameSeconds = kFrame,
                       .bootAtSetUp = false,
                       .logInTrace = true}) {}

    /// Boots when needed (with `settings` over the settings file) and loads `scene`.
    void start(const std::string& scene, const nlohmann::json& settings = nlohmann::json::object()) {
        if (!runtime) boot(settings);
        runtime->start(scene);
    }

    /// Texts of the log records, in order.
    std::vector<std::string> logLines() const {
        std::vector<std::string> out;
        for (auto& r : records("log")) out.push_back(r["text"]);
        return out;
    }
    /// The JSON lines of a file of the data folder.
    std::vector<nlohmann::json> dataLines(const std::string& file) const {
        std::vector<nlohmann::json> out;
        auto bytes = StorageSystem::current().data().readFile(file);
        if (!bytes) return out;
        std::string text(bytes->begin(), bytes->end());
        std::size_t from = 0;
        for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
            out.push_back(nlohmann::json::parse(text.substr(from, nl - from)));
        return out;
    }
};

}  // namespace talon::frontend_tests
