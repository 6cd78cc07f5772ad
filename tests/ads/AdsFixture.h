// The ad fixture content run through the runtime: a fresh data folder per test, the sandbox
// networks installed from the settings, and the "ad", "pref" and "url" trace records, the
// narration and the log lines collected.
#pragma once

#include "ads/AdsLibrary.h"
#include "app/GameLibraries.h"
#include "ads/AdsSequence.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/runtime/GameCover.h"
#include "platform/runtime/Runtime.h"
#include "platform/sandbox/Sandboxes.h"
#include "platform/sandbox/ads/AdSandbox.h"
#include "platform/sandbox/ads/SandboxAdWorld.h"
#include "platform/sandbox/ads/SandboxAppLovin.h"
#include "platform/sandbox/ads/SandboxAudienceNetwork.h"
#include "platform/storage/Prefs.h"
#include "tests/ads/AdIdsHandOver.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace talon::test {

inline void registerAdTestLibraries() {
    static const bool once = [] {
        // Every game library, for the shipped scenes; the first runtime registers them.
        registerGameLibraries();
        Runtime::addGameLibrary(&registerAdsLibrary);
        Runtime::addGameLibrary(&AdIdsHandOver::Register);
        return true;
    }();
    (void)once;
}

/// One "ad" trace record, compact for comparisons.
struct AdRecord {
    std::string network, kind, action, unit;
    bool operator==(const AdRecord&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const AdRecord& r) {
    return out << "{" << r.network << " " << r.kind << " " << r.action << " \"" << r.unit << "\"}";
}

class AdsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override { registerAdTestLibraries(); }

    void TearDown() override {
        Trace::setNarrator({});
        Trace::setSink({});
        logSink.reset();
        runtime.reset();
        if (!workDir.empty()) std::filesystem::remove_all(workDir);
    }

    /// A runtime over the ad fixture content with `settings` over its settings file.
    void boot(const nlohmann::json& settings = nlohmann::json::object()) { bootOn("tests/fixtures/ads/content", settings); }

    /// A runtime over `content` (relative to the source folder) and a fresh data folder, with
    /// `settings` over its settings file, the log and the trace collected.
    void bootOn(const std::string& content, const nlohmann::json& settings) {
        // One runtime at a time: the previous one goes first.
        logSink.reset();
        runtime.reset();
        adTrace.clear();
        prefWrites.clear();
        urls.clear();
        infos.clear();
        errors.clear();
        Log::setConsole(false);
        workDir = testing_support::freshTestFolder("ads");
        dataDir = workDir / "data";
        std::filesystem::create_directories(dataDir);
        RuntimeOptions options;
        options.contentDir = std::filesystem::path(TALON_SOURCE_DIR) / content;
        options.dataDir = dataDir;
        options.services = allSandboxes();
        if (!settings.empty()) options.settingsOverrides.push_back({settings, "test settings"});
        runtime = std::make_unique<Runtime>(options);
        logSink = std::make_unique<ScopedLogSink>([this](LogLevel level, std::string_view text) {
            (level == LogLevel::Error ? errors : infos).emplace_back(text);
        });
        Trace::setSink([this](std::string_view type, const nlohmann::json& f) {
            if (type == "ad") adTrace.push_back({f["network"], f["kind"], f["action"], f["unit"]});
            if (type == "pref") prefWrites.push_back(f["key"]);
            if (type == "url") urls.push_back(f["address"]);
        });
        Trace::setNarrator([this](std::string_view text) { narration.emplace_back(text); });
    }

    /// Boots and loads `scene`, then runs one frame so that every controller has begun.
    AdsSequence& start(const std::string& scene = "Startup", const nlohmann::json& settings = nlohmann::json::object()) {
        boot(settings);
        runtime->start(scene);
        frame();
        return *AdsSequence::instance;
    }

    /// One frame, held as on a phone while a full-screen ad covers the game.
    void frame() {
        if (!GameCover::holdFrame(kFrame)) runtime->frame(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

    /// The 20-entry id list of the configuration, "" read as absent.
    static AdIdList20 idList(const std::vector<std::string>& entries) {
        AdIdList20 list(20);
        for (std::size_t i = 0; i < entries.size() && i < list.size(); ++i)
            if (!entries[i].empty()) list[i] = entries[i];
        return list;
    }
    /// Every network's id present.
    static AdIdList20 fullIds() {
        return idList({"am-inter", "am-reward", "am-banner", "am-native", "al-key", "unity-game", "", "fb-inter", "fb-reward", "fb-native", "fb-banner",
                       "", "", "", "", "am-app"});
    }

    std::vector<AdRecord> adsWith(const std::string& action) const {
        std::vector<AdRecord> out;
        std::copy_if(adTrace.begin(), adTrace.end(), std::back_inserter(out), [&](const AdRecord& r) { return r.action == action; });
        return out;
    }
    bool logged(const std::string& line) const { return std::find(infos.begin(), infos.end(), line) != infos.end(); }
    long loggedCount(const std::string& line) const { return std::count(infos.begin(), infos.end(), line); }
    SandboxAdWorld& world() { return AdSandbox::current()->world(); }

    /// The test's folder; the data folder is its "data".
    std::filesystem::path workDir, dataDir;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<ScopedLogSink> logSink;
    std::vector<AdRecord> adTrace;
    std::vector<std::string> prefWrites;
    /// Addresses of the "url" records: the store pages opened.
    std::vector<std::string> urls;
    std::vector<std::string> infos, errors, narration;
};

}  // namespace talon::test
