#include "bot/Monkey.h"

#include "bot/AutoplayBot.h"
#include "bot/Heading.h"
#include "bot/MonkeyChecks.h"
#include "bot/Sight.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/CurrencyStore.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/StorageSystem.h"
#include "scenario/RunQuery.h"
#include "scenario/ScenarioRunner.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>
#include <map>
#include <memory>
#include <random>
#include <unistd.h>

namespace talon {
namespace {

/// Buttons that end the game, and with it the run: the menu's exit confirmation and declining
/// the privacy policy.
constexpr std::array<std::string_view, 2> kQuitButtons{"Menu/Exit/YesBtn", "PrivacyPanel/DeclineBtn"};

// Compares path endings, so a button counts whatever its parents are: "Canvas/Menu/Exit/YesBtn"
// would match.
bool quits(const std::string& path) {
    return std::any_of(kQuitButtons.begin(), kQuitButtons.end(), [&](std::string_view q) { return path.ends_with(q); });
}

const std::array<const char*, 17> kKeys{"Jump", "Fire1", "Fire2", "E", "P", "F", "D", "U", "N", "J", "H", "K", "R", "G", "T", "V", "C"};

/// Whether an object is one of the game's panels or shops, by the names they go by.
bool isPanel(const std::string& name) { return name.ends_with("Panel") || name.ends_with("Pnl") || name == "Shop" || name == "InApp"; }

/// Whether a button sits on a panel or a shop (rather than among the level's controls).
bool onPanel(const std::string& path) {
    std::size_t begin = 0;
    for (std::size_t slash = path.find('/'); slash != std::string::npos; begin = slash + 1, slash = path.find('/', begin))
        if (isPanel(path.substr(begin, slash - begin))) return true;
    return false;
}

constexpr const char* kBriefingStart = "Canvas/InstructionPanel/StartBtn";
constexpr const char* kPauseButton = "Canvas/GameBtns/PauseBtn";
constexpr const char* kGiveUp = "Canvas/RevivePnl/GiveUpBtn";

}  // namespace

Monkey::Result Monkey::run() const {
    namespace fs = std::filesystem;
    Result result;
    std::mt19937 random(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    Scenario scenario;
    scenario.startIndex = 0;
    scenario.fps = 50;
    scenario.seed = seed;
    scenario.until = seconds;
    if (!saves.empty()) {
        std::size_t quest = std::uniform_int_distribution<std::size_t>(0, saves.size() - 1)(random);
        if (!hardQuests.empty() && chance(0.75)) {
            const int hard = hardQuests[std::uniform_int_distribution<std::size_t>(0, hardQuests.size() - 1)(random)];
            if (hard >= 0 && static_cast<std::size_t>(hard) < saves.size()) quest = static_cast<std::size_t>(hard);
        }
        // The save is on the device; the game boots as ever, through start-up and the menu.
        scenario.coins = saves[quest].coins;
        scenario.prefs = {
            {"currentQuest", {{"int", static_cast<int>(quest)}}}, {"Tutorial", {{"int", 1}}}, {"Attack", {{"int", saves[quest].charges}}}};
    }
    const fs::path data = fs::temp_directory_path() / ("talon-monkey-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    fs::remove_all(data);
    RunOptions options;
    options.contentDir = contentDir;
    options.dataDir = data;

    MonkeyChecks checks(LevelFacts::read(contentDir), frameLimitMs);
    std::string firstError;
    ScopedLogSink errors([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error && firstError.empty()) firstError = std::string(text);
    });

    {
        ScenarioRunner runner(std::move(scenario), options);
        auto act = [&](nlohmann::json step) {
            ++result.actions;
            if (step.contains("click")) result.buttons.insert(step["click"].get<std::string>());
            runner.perform(std::move(step));
        };
        // From a save the bot takes turns of 10 s with careless play and the random input; its
        // steps in the others' turns are dropped. A new level (the next quest, a retry) gets a
        // fresh bot.
        Turn turn = Turn::Random;
        bool guideActs = false;
        auto newGuide = [&] {
            return std::make_unique<AutoplayBot>(
                [&](nlohmann::json step) {
                    if (guideActs) act(std::move(step));
                },
                1e9, 1e9);
        };
        std::unique_ptr<AutoplayBot> guide = newGuide();
        bool sitting = false;
        auto frameStarted = std::chrono::steady_clock::now();
        double turnEnds = 0;
        Sight sight;
        runner.setDriver([&](ScenarioRunner& r) {
            frameStarted = std::chrono::steady_clock::now();
            const SceneView view = sight.look(r.runtime().engine(), r.time());
            if (saves.empty()) {
                randomInput(view, random, act);
                return;
            }
            if (r.time() >= turnEnds) {
                // A hurt bird is played on carelessly more often: that is how fights are lost.
                const double draw = std::uniform_real_distribution<double>(0, 1)(random);
                const bool hurt = view.health < 0.6f;
                turn = draw < (hurt ? 0.2 : 0.5) ? Turn::Bot : draw < (hurt ? 0.9 : 0.8) ? Turn::Careless : Turn::Random;
                // Careless play lasts: a fight is lost over half a minute, not in ten seconds.
                turnEnds = r.time() + (turn == Turn::Careless ? 30 : 10);
            }
            if (guide->outcome() != AutoplayBot::Outcome::Playing && view.shows(kBriefingStart)) guide = newGuide();
            // Careless play lets the bot lead the bird to the creatures, and sits it down once
            // one is close, whatever it does.
            const bool close = std::any_of(view.creatures.begin(), view.creatures.end(), [&](const SceneView::Thing& c) {
                return glm::length(flat(c.position - view.birdPosition)) < 8;
            });
            const bool careless = turn == Turn::Careless && close && view.shows(kPauseButton);
            // The revive offer is the monkey's to answer: revive with coins, by video, or give up.
            guideActs = guide->outcome() == AutoplayBot::Outcome::Playing && !view.shows(kGiveUp) &&
                (turn == Turn::Bot || (turn == Turn::Careless && !careless));
            guide->frame(r.time(), view);
            if (careless != sitting) {
                // Sits down where it is (a sink key held into the landing), or gets up again.
                if (careless)
                    act({{"axis", "Vertical"}, {"value", 0}}), act({{"axis", "Horizontal"}, {"value", 0}}), act({{"release", "U"}});
                act({{careless ? "press" : "release", "N"}});
                sitting = careless;
            }
            if (careless) {
                if (chance(0.02)) act({{"tap", "Fire1"}});
                return;
            }
            if (guideActs) return;
            randomInput(view, random, act);
        });
        runner.setFrameCheck([&](ScenarioRunner& r) {
            ++result.frames;
            const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStarted).count();
            noteCoverage(r.runtime(), result);
            const std::string broken = checks.check(r.runtime(), r.time(), wallMs, firstError);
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

void Monkey::randomInput(const SceneView& view, std::mt19937& random, const std::function<void(nlohmann::json)>& act) {
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    std::vector<std::string> buttons, panelButtons;
    for (const auto& b : view.buttons)
        if (!quits(b)) {
            buttons.push_back(b);
            if (onPanel(b)) panelButtons.push_back(b);
        }
    // A panel on screen asks for an answer: its buttons draw the most taps.
    if (!panelButtons.empty() && chance(0.06))
        act({{"click", panelButtons[pick(panelButtons.size())]}});
    else if (!buttons.empty() && chance(0.06))
        act({{"click", buttons[pick(buttons.size())]}});
    if (chance(0.05)) {
        const int how = std::uniform_int_distribution<int>(0, 2)(random);
        act({{how == 0 ? "press" : how == 1 ? "release" : "tap", kKeys[pick(kKeys.size())]}});
    }
    if (chance(0.04)) {
        const float value = std::round(std::uniform_real_distribution<float>(-1, 1)(random) * 4) / 4;
        act({{"axis", chance(0.5) ? "Vertical" : "Horizontal"}, {"value", value}});
    }
    if (chance(0.02))
        act({{"touch", {std::uniform_int_distribution<int>(0, 1919)(random), std::uniform_int_distribution<int>(0, 1079)(random)}}});
    // What is on screen draws the touches a player makes: a creature there, as the special
    // attack's target.
    std::vector<const SceneView::Thing*> shown;
    for (const auto& c : view.creatures)
        if (c.onScreen) shown.push_back(&c);
    if (!shown.empty() && chance(0.01)) {
        const SceneView::Thing& c = *shown[pick(shown.size())];
        act({{"touch", {static_cast<int>(c.screen.x), static_cast<int>(c.screen.y)}}});
    }
}

void Monkey::noteCoverage(Runtime& runtime, Result& result) {
    const nlohmann::json scene = runQuery(runtime, "scene");
    if (scene.is_string()) result.scenes.insert(scene.get<std::string>());
    runtime.engine().forEachObject([&](SceneObject& o) {
        if (isPanel(o.name()) && o.activeInHierarchy()) result.panels.insert(o.name());
    });
    const nlohmann::json quest = runQuery(runtime, "@QuestManager#QuestManager.currentQuest");
    const nlohmann::json done = runQuery(runtime, "@QuestManager#QuestManager.isCompleted");
    if (quest.is_number_integer()) {
        result.quests.insert(quest.get<int>());
        if (done == true) result.completed.insert(quest.get<int>());
    }
}

}  // namespace talon
