#include "bot/Monkey.h"

#include "bot/SceneView.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/CurrencyStore.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/StorageSystem.h"
#include "scenario/ScenarioRunner.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <map>
#include <random>
#include <unistd.h>

namespace talon {
namespace {

/// The kind each preference key of the game holds; keys ending in "_" name a family
/// ("IconImageName_3").
const std::map<std::string, PrefKind, std::less<>>& prefKinds() {
    static const std::map<std::string, PrefKind, std::less<>> kinds = {
        {"PlayerPositionX", PrefKind::Float},
        {"PlayerPositionY", PrefKind::Float},
        {"PlayerPositionZ", PrefKind::Float},
        {"Attack", PrefKind::Int},
        {"IconImageclick_", PrefKind::Int},
        {"Nest", PrefKind::Int},
        {"Player", PrefKind::Int},
        {"Policy", PrefKind::Int},
        {"Start", PrefKind::Int},
        {"Tutorial", PrefKind::Int},
        {"activeP2", PrefKind::Int},
        {"activeP3", PrefKind::Int},
        {"currentQuest", PrefKind::Int},
        {"demo", PrefKind::Int},
        {"setTexture", PrefKind::Int},
        {"IconImageName_", PrefKind::String},
        {"IconImgLink", PrefKind::String},
        {"IconStoreLink", PrefKind::String},
        {"ImageName_", PrefKind::String},
        {"PlayerName", PrefKind::String},
        {"imgLink", PrefKind::String},
        {"storeLink", PrefKind::String},
    };
    return kinds;
}

const PrefKind* expectedKind(const std::string& key) {
    const auto& kinds = prefKinds();
    if (auto it = kinds.find(key); it != kinds.end()) return &it->second;
    for (const auto& [name, kind] : kinds)
        if (name.ends_with('_') && key.starts_with(name)) return &kind;
    return nullptr;
}

/// Buttons that end the game, and with it the run: the menu's exit confirmation and declining
/// the privacy policy.
constexpr std::array<std::string_view, 2> kQuitButtons{"Menu/Exit/YesBtn", "PrivacyPanel/DeclineBtn"};

bool quits(const std::string& path) {
    return std::any_of(kQuitButtons.begin(), kQuitButtons.end(), [&](std::string_view q) { return path.ends_with(q); });
}

/// How far the bird may roll before it counts as lying on its side.
constexpr float kMostRollDegrees = 45;

const std::array<const char*, 17> kKeys{"Jump", "Fire1", "Fire2", "E", "P", "F", "D", "U", "N", "J", "H", "K", "R", "G", "T", "V", "C"};

}  // namespace

Monkey::Result Monkey::run() const {
    namespace fs = std::filesystem;
    Result result;
    Scenario scenario;
    scenario.startIndex = 0;
    scenario.fps = 50;
    scenario.seed = seed;
    scenario.until = seconds;
    const fs::path data = fs::temp_directory_path() / ("talon-monkey-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    fs::remove_all(data);
    RunOptions options;
    options.contentDir = contentDir;
    options.dataDir = data;

    std::mt19937 random(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    std::map<std::string, PrefKind> seenKinds;
    std::string firstError;
    ScopedLogSink errors([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error && firstError.empty()) firstError = std::string(text);
    });

    {
        ScenarioRunner runner(std::move(scenario), options);
        auto frameStarted = std::chrono::steady_clock::now();
        runner.setDriver([&](ScenarioRunner& r) {
            frameStarted = std::chrono::steady_clock::now();
            const SceneView view = SceneView::read(r.runtime().engine());
            auto act = [&](nlohmann::json step) {
                ++result.actions;
                r.perform(std::move(step));
            };
            std::vector<std::string> buttons;
            for (const auto& b : view.buttons)
                if (!quits(b)) buttons.push_back(b);
            if (!buttons.empty() && chance(0.06))
                act({{"click", buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(random)]}});
            if (chance(0.05)) {
                const char* key = kKeys[std::uniform_int_distribution<std::size_t>(0, kKeys.size() - 1)(random)];
                const int how = std::uniform_int_distribution<int>(0, 2)(random);
                act({{how == 0 ? "press" : how == 1 ? "release" : "tap", key}});
            }
            if (chance(0.04)) {
                const float value = std::round(std::uniform_real_distribution<float>(-1, 1)(random) * 4) / 4;
                act({{"axis", chance(0.5) ? "Vertical" : "Horizontal"}, {"value", value}});
            }
            if (chance(0.02))
                act({{"touch",
                      {std::uniform_int_distribution<int>(0, 1919)(random), std::uniform_int_distribution<int>(0, 1079)(random)}}});
        });
        runner.setFrameCheck([&](ScenarioRunner& r) {
            ++result.frames;
            const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStarted).count();
            Runtime& runtime = r.runtime();
            std::string broken;
            const int coins = runtime.storage().currency().getFunds("coins");
            const float scale = runtime.engine().clock().timeScale;
            if (!firstError.empty())
                broken = "an error line: " + firstError;
            else if (coins < 0)
                broken = "coins below 0: " + std::to_string(coins);
            else if (scale != 0.0f && scale != 0.5f && scale != 1.0f)
                broken = "time scale " + std::to_string(scale) + " (expected 0, 0.5 or 1)";
            else if (wallMs > frameLimitMs)
                broken = "a frame took " + std::to_string(static_cast<int>(wallMs)) + " ms of wall time (limit " +
                    std::to_string(static_cast<int>(frameLimitMs)) + " ms)";
            if (broken.empty())
                for (const auto& e : runtime.storage().prefs().entries()) {
                    const PrefKind* want = expectedKind(e.key);
                    auto [seen, fresh] = seenKinds.emplace(e.key, e.kind);
                    if ((want && *want != e.kind) || (!fresh && seen->second != e.kind)) {
                        broken = "preference \"" + e.key + "\" holds a " + std::string(kindName(e.kind)) + " where its key has a " +
                            std::string(kindName(want ? *want : seen->second));
                        break;
                    }
                }
            if (broken.empty())
                if (SceneObject* bird = runtime.engine().findPath("Bird")) {
                    const Vec3 p = bird->position();
                    // Only contacts roll the bird; its own turns and dives keep its wings level.
                    const float roll = glm::degrees(std::asin(std::min(1.0f, std::abs(glm::dot(bird->right(), axis::up)))));
                    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                        broken = "the bird's position is not finite";
                    else if (roll > kMostRollDegrees)
                        broken = "the bird lies on its side (its wings " + std::to_string(static_cast<int>(roll)) + " degrees from level)";
                }
            if (broken.empty()) return true;
            result.held = false;
            result.violation = "frame " + std::to_string(r.frame()) + " (t = " + std::to_string(r.time()) + " s): " + broken;
            return false;
        });
        runner.run();
        if (!result.held) {
            fs::create_directories(outDir);
            const fs::path file = outDir / ("monkey-seed-" + std::to_string(seed) + ".json");
            std::ofstream out(file, std::ios::trunc);
            out << runner.recordedScenario().dump(1) << '\n';
            result.scenario = file.string();
        }
    }
    std::error_code ignored;
    fs::remove_all(data, ignored);
    return result;
}

}  // namespace talon
