/*
 * Runs audio sources, the global listener and clip loading against a real Engine, and reads the
 * outcome from component state and trace records. A test first adds sources to the fixture's
 * scene; load() then moves that scene into the engine, and frames() advances time in fixed steps.
 * Tests about content take another path: they write a temporary folder, build a scene from JSON
 * with it and compare either the loaded values or the error text.
 */
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Content.h"
#include "platform/core/EmptySceneSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Trace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace talon {
namespace {

using ::testing::HasSubstr;

/// The fields of the trace records of one type, while it lives.
struct TraceLog {
    // The sink captures this object's address, so a log must stay where it was built for as long
    // as it is installed.
    explicit TraceLog(std::string type) : wanted(std::move(type)) {
        Trace::setSink([this](std::string_view t, const Json& fields) {
            if (t == wanted) records.push_back(fields);
        });
    }
    // Takes the sink away before the records are destroyed. It sets null and does not restore an
    // earlier sink, so two logs cannot be nested.
    ~TraceLog() { Trace::setSink(nullptr); }
    std::string wanted;
    std::vector<Json> records;
};

// Records are compared as whole objects, so a field added to the sound trace has to be added here
// too.
Json sound(const char* object, const char* clip, const char* action) { return {{"object", object}, {"clip", clip}, {"action", action}}; }

class AudioSourceTest : public ::testing::Test {
protected:
    // Runs for each test of the process, so registerAudioLibrary has to bear being called again.
    void SetUp() override { registerAudioLibrary(); }
    // Moves the scene away, which leaves the pointer null: add every source before this call, and
    // call it once per test.
    Scene& load() {
        source.handOver(std::move(scene));
        engine.setSceneSource(&source);
        return engine.loadSceneNow("Test");
    }
    // The default step of 0.25 is exact in binary, so four frames make up the 1 s clip without
    // rounding error.
    void frames(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) engine.frame(dt);
    }
    AudioSource& sourceOn(const std::string& name, std::shared_ptr<AudioClip> clip) {
        auto& s = scene->createObject(name).addComponent<AudioSource>();
        s.clip = std::move(clip);
        return s;
    }
    // Declared before the engine, which is given its address, so that it is destroyed after the
    // engine.
    EmptySceneSource source;
    Engine engine;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("Test", 0);
    std::shared_ptr<AudioClip> screech = std::make_shared<AudioClip>("screech", 1.0f);
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthInScaledTimeAndRecordsPlayAndStop) {
    TraceLog trace("sound");
    auto& cry = sourceOn("Hawk", screech);
    load();
    EXPECT_TRUE(cry.isPlaying()) << "playOnAwake starts it with the scene";
    frames(3);
    EXPECT_TRUE(cry.isPlaying());
    EXPECT_FLOAT_EQ(cry.time(), 0.75f);
    frames(1);
    EXPECT_FALSE(cry.isPlaying()) << "ends after its 1 s";

    // At half speed a 0.25 s frame adds 0.125 s: seven frames give 0.875 s, and the eighth reaches
    // the clip's 1 s.
    Time::setTimeScale(0.5f);
    cry.Play();
    frames(7);
    EXPECT_TRUE(cry.isPlaying()) << "0.875 s of scaled time";
    frames(1);
    EXPECT_FALSE(cry.isPlaying());
    Time::setTimeScale(1);

    cry.Play();
    cry.Stop();
    cry.Stop();
    // Three plays are expected: the one on awake and the two calls. The single stop comes from the
    // first Stop, though no frame ran after its Play.
    EXPECT_EQ(trace.records,
              (std::vector<Json>{sound("Hawk", "screech", "play"), sound("Hawk", "screech", "play"), sound("Hawk", "screech", "play"),
                                 sound("Hawk", "screech", "stop")}))
        << "a clip ending by itself or a second Stop records nothing";
}

TEST_F(AudioSourceTest, TheFrameOfThePlayCallDoesNotCount) {
    struct Caller : Behaviour {
        AudioSource* target = nullptr;
        void OnFrame() override {
            // True in one frame only, the second of the two run below, so Play is called once and
            // from inside a frame.
            if (Time::frameCount() == 2) target->Play();
        }
    };
    auto& cry = sourceOn("Hawk", screech);
    cry.playOnAwake = false;
    scene->createObject("Later").addComponent<Caller>().target = &cry;
    load();
    frames(2);
    ASSERT_TRUE(cry.isPlaying());
    // Three frames after the call make 0.75 s. Had the calling frame counted too, the clip would
    // have reached 1 s here.
    frames(3);
    EXPECT_TRUE(cry.isPlaying());
    frames(1);
    EXPECT_FALSE(cry.isPlaying());
}

TEST_F(AudioSourceTest, LoopingPausedInactiveAndOneShot) {
    TraceLog trace("sound");
    auto& music = sourceOn("Music", screech);
    music.loop = true;
    auto& wings = sourceOn("Wings", nullptr);
    auto flap = std::make_shared<AudioClip>("flap", 0.4f);
    load();
    // Nine frames are 2.25 s; two full rounds of the 1 s clip leave 0.25 s.
    frames(9);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 0.25f, 1e-5f) << "a loop wraps round";

    AudioListener::setPause(true);
    frames(4);
    EXPECT_NEAR(music.time(), 0.25f, 1e-5f) << "paused time stands";
    AudioListener::setPause(false);

    wings.PlayOneShot(flap);
    EXPECT_FALSE(wings.isPlaying()) << "a one-shot is not the source's clip";
    // This source has no clip, and the list at the end shows that such a Play leaves no record.
    wings.Play();
    // Deactivating a playing source stops it and records the stop; the Play refused below adds
    // nothing.
    music.object().setActive(false);
    EXPECT_FALSE(music.isPlaying());
    music.Play();
    EXPECT_FALSE(music.isPlaying()) << "an inactive source does not play";

    EXPECT_EQ(
        trace.records,
        (std::vector<Json>{sound("Music", "screech", "play"), sound("Wings", "flap", "one_shot"), sound("Music", "screech", "stop")}));
}

TEST_F(AudioSourceTest, GlobalVolumeIsClampedRecordedOnChangeAndResetPerRun) {
    {
        TraceLog trace("volume");
        AudioListener::setVolume(0.5f);
        AudioListener::setVolume(0.5f);
        // Clamped to 1 before it is recorded, so the record holds 1.0 and not 3.
        AudioListener::setVolume(3);
        // Not a number compares false with everything, so a plain range check can miss it; here
        // the volume stays 1 with no new record.
        AudioListener::setVolume(NAN);
        EXPECT_EQ(AudioListener::volume(), 1);
        EXPECT_EQ(trace.records, (std::vector<Json>{{{"value", 0.5}}, {{"value", 1.0}}}));
        // Leaves silence and pause behind, so that the checks below can tell a reset from
        // untouched defaults.
        AudioListener::setVolume(0);
        AudioListener::setPause(true);
    }
    // Constructing another Engine is enough to bring the listener back to full volume and
    // unpaused.
    Engine next;
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_FALSE(AudioListener::pause());
}

/// A content folder in a temporary directory.
struct TempContent {
    // Takes the running test's name, so it can be built only inside a test, and two alive at once
    // in one test would share a folder.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
        ("talon-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    explicit TempContent(const std::string& sounds) {
        std::filesystem::create_directories(root);
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete before Content reads them.
        std::ofstream(root / "build.json") << R"({"scenes": ["Test"]})";
        std::ofstream(root / "sounds.json") << sounds;
    }
    ~TempContent() { std::filesystem::remove_all(root); }
};

TEST_F(AudioSourceTest, ClipsComeFromSoundsJsonStrictly) {
    // Gives the loaded values or the error as one text. Only building the scene is inside the try,
    // so a bad sounds.json must surface there: an error thrown while registering the assets would
    // escape and fail the test.
    auto errorOf = [&](const std::string& sounds, const char* clip) {
        TempContent folder(sounds);
        Content content(engine, folder.root);
        registerAudioAssets(content);
        Json doc{{"name", "Test"},
                 {"objects", {{{"name", "Hawk"}, {"components", {{{"type", "AudioSource"}, {"clip", clip}, {"volume", 0.5}}}}}}}};
        try {
            auto built = content.buildScene(doc, "scenes/Test.json");
            auto* s = built->findPath("Hawk")->getComponent<AudioSource>();
            return "length " + std::to_string(s->clip->length()) + ", volume " + std::to_string(s->volume);
        } catch (const ContentError& e) {
            return std::string(e.what());
        }
    };
    EXPECT_EQ(errorOf(R"({"clips": {"screech": {"length": 1.5}}})", "screech"), "length 1.500000, volume 0.500000");
    EXPECT_THAT(errorOf(R"({"clips": {"screech": {"length": 1.5}}})", "howl"), HasSubstr("/sounds.json: /clips: no clip \"howl\""));
    EXPECT_THAT(errorOf(R"({"clips": {"screech": {"length": 0}}})", "screech"),
                HasSubstr("/sounds.json: /clips/screech/length: expected a length in seconds above 0, got 0"));
    EXPECT_THAT(errorOf(R"({"clips": {"screech": {"length": 1, "data": "x"}}})", "screech"),
                HasSubstr("/sounds.json: /clips/screech/data: unknown key of a clip"));
    EXPECT_THAT(errorOf(R"({"clip": {}})", "screech"), HasSubstr("/sounds.json: /clip: unknown key (expected: clips)"));
    // The JSON is cut off, and just the file name is checked, not the parser's wording.
    EXPECT_THAT(errorOf(R"({"clips": )", "screech"), HasSubstr("sounds.json"));
}

TEST_F(AudioSourceTest, VolumeOutsideZeroToOneIsAContentError) {
    TempContent folder(R"({"clips": {}})");
    // The scene names no clip, so no audio assets are registered and the volume is the one thing
    // wrong.
    Content content(engine, folder.root);
    Json doc{{"name", "Test"}, {"objects", {{{"name", "Hawk"}, {"components", {{{"type", "AudioSource"}, {"volume", 1.5}}}}}}}};
    try {
        content.buildScene(doc, "scenes/Test.json");
        FAIL() << "expected an error";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("scenes/Test.json: /objects/0/components/0/volume: expected a volume 0..1"));
    }
}

}  // namespace
}  // namespace talon
