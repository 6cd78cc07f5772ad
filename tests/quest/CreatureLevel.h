// A level run on the creatures fixture content: quests whose starts switch on spawner groups,
// pre-placed creatures far from the bird, a seller, a food object and a prompt on flat ground.
// A fresh data folder per test and one physics step per frame.
#pragma once

#include "LevelFixture.h"

#include "platform/packages/NavAgent.h"
#include "platform/packages/NpcAi.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/BaldEagleCharacterScript.h"

namespace talon::test {

class CreatureLevel : public LevelTest {
protected:
    void SetUp() override {
        registerLevelLibraries();
        Log::setConsole(false);
        dataDir = std::filesystem::temp_directory_path() /
                  ("talon-creatures-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        RuntimeOptions options;
        options.contentDir = std::filesystem::path(TALON_SOURCE_DIR) / "tests/fixtures/creatures/content";
        options.dataDir = dataDir;
        runtime = std::make_unique<Runtime>(options);
        runtime->setFrameStartHook([this] {
            for (auto& key : pressNext) runtime->input().state().tap(key);
            pressNext.clear();
        });
        logSink = std::make_unique<ScopedLogSink>([this](LogLevel level, std::string_view text) {
            (level == LogLevel::Error ? errors : infos).emplace_back(text);
        });
        Trace::setNarrator([this](std::string_view text) { narration.emplace_back(text); });
    }

    NpcAi& ai(const std::string& path) { return *object(path).getComponent<NpcAi>(); }
    BaldEagleCharacterScript& flight() { return *bird().getComponent<BaldEagleCharacterScript>(); }
    /// Runs frames until `done` holds (at most `seconds`); returns the game time it took.
    template <class F>
    float runUntil(F done, float seconds) {
        const float from = Time::time();
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) frame();
        return Time::time() - from;
    }
    /// A static box with a tag, in the running level.
    SceneObject& box(const std::string& name, const std::string& tag, Vec3 position, Vec3 size) {
        SceneObject& o = Engine::current().createObject(name);
        o.setTag(tag);
        o.setPosition(position);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }
};

}  // namespace talon::test
