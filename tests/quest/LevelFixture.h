// A level run on a fixture content folder (the quest one unless a test picks another): a fresh
// data folder per test, frames of one physics step each, and keys pressed inside a frame as a
// player would.
#pragma once

#include "frontend/FrontendLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/input/InputSystem.h"
#include "platform/packages/PackagesLibrary.h"
#include "platform/runtime/Runtime.h"
#include "platform/sandbox/Sandboxes.h"
#include "platform/storage/Prefs.h"
#include "player/PlayerLibrary.h"
#include "quest/GamePlay.h"
#include "quest/QuestLibrary.h"
#include "quest/QuestManager.h"
#include "tests/support/QuestTable.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace talon::test {

inline void registerLevelLibraries() {
    static const bool once = [] {
        Runtime::addGameLibrary(&registerPackagesLibrary);
        Runtime::addGameLibrary(&registerPlayerLibrary);
        Runtime::addGameLibrary(&registerQuestLibrary);
        Runtime::addGameLibrary(&registerFrontendLibrary);
        return true;
    }();
    (void)once;
}

class LevelTest : public testing_support::RuntimeTest {
protected:
    /// Plays `tests/fixtures/FIXTURE/content`.
    explicit LevelTest(const std::string& fixture = "quest") : RuntimeTest(fixture, &registerLevelLibraries) {}

    void SetUp() override {
        RuntimeTest::SetUp();
        runtime->setFrameStartHook([this] {
            for (auto& key : pressNext) runtime->input().state().tap(key);
            pressNext.clear();
        });
        Trace::setNarrator([this](std::string_view text) { narration.emplace_back(text); });
        Trace::setSink([this](std::string_view type, const nlohmann::json& fields) {
            if (type == "analytics") analytics.push_back(fields);
        });
    }

    /// Loads the level playing `quest` (stored as "currentQuest") with `coins`.
    void start(int quest = 0, int coins = 0) {
        if (quest != 0) Prefs::setInt("currentQuest", quest);
        if (coins != 0) Currency::setFunds("coins", coins);
        runtime->start("GamePlay");
        frame();
    }
    /// Loads the level and confirms the briefing.
    void play(int quest = 0, int coins = 0) {
        start(quest, coins);
        qm().StartGame();
        frame();
    }

    /// The key goes down at the start of the next frame and up the frame after.
    void tap(const std::string& key) {
        pressNext.push_back(key);
        frame();
    }

    QuestManager& qm() { return *QuestManager::ins.get(); }
    GamePlay& gp() { return *object("Bird").getComponent<GamePlay>(); }
    bool shown(const std::string& path) { return object(path).activeSelf(); }
    SceneObject& bird() { return object("Bird"); }
    /// Puts the bird at a world position; the zones see it at the next physics step.
    void moveBird(Vec3 to) {
        bird().setPosition(to);
        frame();
    }
    /// Counts a checkpoint as the level does and asks for a progress check.
    void countCheckpoint() { qm().count(QuestCounter::CheckPoint); }
    int coins() { return Currency::getFunds("coins"); }
    /// The last quest of the fixture's quest table.
    int lastQuest() const { return testing_support::questCountOf(contentDir() / "scenes/GamePlay.json") - 1; }

    std::vector<std::string> pressNext;
    std::vector<std::string> narration;
    /// "analytics" trace records: {"event": NAME, "params": {...}}.
    std::vector<nlohmann::json> analytics;
};

}  // namespace talon::test
