// The ad fixture content run through the shared runtime fixture: the sandbox networks installed
// from the settings, and the "ad", "pref" and "url" trace records, the narration and the log
// lines collected.
#pragma once

#include "ads/AdsSequence.h"
#include "app/GameLibraries.h"
#include "platform/core/Trace.h"
#include "platform/sandbox/ads/AdSandbox.h"
#include "platform/sandbox/ads/SandboxAdWorld.h"
#include "platform/sandbox/ads/SandboxAppLovin.h"
#include "platform/sandbox/ads/SandboxAudienceNetwork.h"
#include "platform/storage/Prefs.h"
#include "tests/ads/AdIdsHandOver.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace talon::test {

/// Every game library, for the shipped scenes, and the test's id hand-over.
inline void registerAdTestLibraries() {
    registerGameLibraries();
    Runtime::addGameLibrary(&AdIdsHandOver::Register);
}

/// One "ad" trace record, compact for comparisons.
struct AdRecord {
    std::string network, kind, action, unit;
    bool operator==(const AdRecord&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const AdRecord& r) {
    return out << "{" << r.network << " " << r.kind << " " << r.action << " \"" << r.unit << "\"}";
}

/// Runtimes over the ad fixture content (or another folder, `bootOn`) at 60 frames per second,
/// with every game library and the test's id hand-over registered. A test boots when it is
/// ready (`start`), as often as it likes; each runtime starts with empty records.
class AdsTest : public testing_support::RuntimeTest {
protected:
    static constexpr float kFrame = 1.0f / 60;

    AdsTest()
        : RuntimeTest({.content = "tests/fixtures/ads/content",
                       .libraries = &registerAdTestLibraries,
                       .frameSeconds = kFrame,
                       .bootAtSetUp = false}) {}

    void SetUp() override {
        RuntimeTest::SetUp();
        Trace::setSink([this](std::string_view type, const nlohmann::json& f) {
            if (type == "ad") adTrace.push_back({f["network"], f["kind"], f["action"], f["unit"]});
            if (type == "pref") prefWrites.push_back(f["key"]);
            if (type == "url") urls.push_back(f["address"]);
        });
        Trace::setNarrator([this](std::string_view text) { narration.emplace_back(text); });
    }

    /// A runtime over `content` (relative to the source folder) and a fresh data folder, with
    /// `settings` over its settings file; the ad, preference and store records start empty.
    void bootOn(const std::string& content, const nlohmann::json& settings = nlohmann::json::object()) {
        adTrace.clear();
        prefWrites.clear();
        urls.clear();
        RuntimeTest::bootOn(content, settings);
    }
    /// A runtime over the ad fixture content with `settings` over its settings file.
    void boot(const nlohmann::json& settings = nlohmann::json::object()) { bootOn("tests/fixtures/ads/content", settings); }

    /// Boots and loads `scene`, then runs one frame so that every controller has begun.
    AdsSequence& start(const std::string& scene = "Startup", const nlohmann::json& settings = nlohmann::json::object()) {
        boot(settings);
        runtime->start(scene);
        frame();
        return *AdsSequence::instance;
    }

    /// The 20-entry id list of the configuration, "" read as absent.
    static AdIdList20 idList(const std::vector<std::string>& entries) {
        AdIdList20 list(20);
        for (std::size_t i = 0; i < entries.size() && i < list.size(); ++i)
            if (!entries[i].empty()) list[i] = entries[i];
        return list;
    }
    /// Every network's id present.
    static AdIdList20 fullIds() {
        return idList({"am-inter", "am-reward", "am-banner", "am-native", "al-key", "unity-game", "", "fb-inter", "fb-reward", "fb-native",
                       "fb-banner", "", "", "", "", "am-app"});
    }

    std::vector<AdRecord> adsWith(const std::string& action) const {
        std::vector<AdRecord> out;
        std::copy_if(adTrace.begin(), adTrace.end(), std::back_inserter(out), [&](const AdRecord& r) { return r.action == action; });
        return out;
    }
    SandboxAdWorld& world() { return AdSandbox::current()->world(); }

    std::vector<AdRecord> adTrace;
    std::vector<std::string> prefWrites;
    /// Addresses of the "url" records: the store pages opened.
    std::vector<std::string> urls;
    /// The narration, across every runtime of the test.
    std::vector<std::string> narration;
};

}  // namespace talon::test
