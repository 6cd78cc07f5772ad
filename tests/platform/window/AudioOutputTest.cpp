// Sound records become sound: a clip with audio plays as a voice at its source's volume, a clip
// without audio is one log line and silence. Runs on SDL's silent audio driver.
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EmptySceneSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/window/AudioOutput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace talon {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of `samples` samples at 22050 Hz: a square wave.
void writeWav(const fs::path& file, int samples) {
    std::ofstream out(file, std::ios::binary);
    // The bytes go out in the host's order. WAV fields are little-endian, so this relies on a
    // little-endian machine.
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts what follows it: 36 bytes of headers plus two per sample, so 22050
    // samples give 44136.
    u32(36 + static_cast<std::uint32_t>(samples) * 2);
    out << "WAVEfmt ";
    // In order: format chunk length, PCM, one channel, sample rate, bytes per second (22050 * 2),
    // bytes per sample frame, bits per sample.
    u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
    out << "data";
    u32(static_cast<std::uint32_t>(samples) * 2);
    // The sign changes every 50 samples, so a full wave takes 100 samples, about 220 Hz. The cast
    // keeps the two's complement bits of -8000.
    for (int i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 ? 8000 : -8000));
}

class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver has to be chosen before a test opens the output; the final 1 replaces a value
        // already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        registerAudioLibrary();
        engine.setSceneSource(&source);
        engine.loadSceneNow("Test");
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("talon-audio-" + std::to_string(::getpid()));
        fs::create_directories(folder / "sounds");
        writeWav(folder / "sounds/screech.wav", 22050);
        // The sink captures this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        sink = Log::addSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    void TearDown() override {
        Log::removeSink(sink);
        fs::remove_all(folder);
    }
    // Returns the object's path, because sound records name their source by path and not by
    // pointer.
    std::string speaker(float volume) {
        auto& o = engine.createObject("Speaker" + std::to_string(lines.size()) + std::to_string(volume));
        o.addComponent<AudioSource>().volume = volume;
        return o.path();
    }

    // Declared before the engine, which is given its address, so it is destroyed after the engine.
    EmptySceneSource source;
    Engine engine;
    fs::path folder;
    int sink = -1;
    std::vector<std::string> lines;
};

TEST_F(AudioOutputTest, PlaysClipsWithAudioAndLogsAMissingClipOnce) {
    AudioOutput out(folder);
    ASSERT_TRUE(out.open()) << SDL_GetError();
    const std::string path = speaker(0.5f);
    out.noteTrace("sound", {{"object", path}, {"clip", "screech"}, {"action", "play"}}, engine);
    out.noteTrace("sound", {{"object", path}, {"clip", "screech"}, {"action", "one_shot"}}, engine);
    EXPECT_EQ(out.voices(), 2u);
    // A new play of the source replaces its voice; a stop ends it, not the one-shot.
    out.noteTrace("sound", {{"object", path}, {"clip", "screech"}, {"action", "play"}}, engine);
    EXPECT_EQ(out.voices(), 2u);
    out.noteTrace("sound", {{"object", path}, {"clip", "screech"}, {"action", "stop"}}, engine);
    // The looping-through of records leaves just the one-shot, since a stop reaches only the voice
    // started by "play".
    EXPECT_EQ(out.voices(), 1u);

    for (int i = 0; i < 3; ++i) out.noteTrace("sound", {{"object", path}, {"clip", "wingbeat"}, {"action", "one_shot"}}, engine);
    EXPECT_EQ(out.voices(), 1u);
    // Three requests for the same missing clip give one line. The count compares whole lines, so
    // the wording and the path must match exactly.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Sound clip \"wingbeat\" has no audio (sounds/wingbeat.wav): it plays silent"), 1);
}

TEST_F(AudioOutputTest, AMutedOrMissingSourcePlaysNothing) {
    AudioOutput out(folder);
    ASSERT_TRUE(out.open());
    const std::string path = speaker(1);
    engine.findPath(path)->getComponent<AudioSource>()->mute = true;
    out.noteTrace("sound", {{"object", path}, {"clip", "screech"}, {"action", "play"}}, engine);
    // No object has this path, so the record is passed over without a voice, as the muted source's
    // was.
    out.noteTrace("sound", {{"object", "Nowhere"}, {"clip", "screech"}, {"action", "play"}}, engine);
    EXPECT_EQ(out.voices(), 0u);
}

// A looping source's loudness follows it each frame: the wind rises with its object's speed,
// the lake fades with the listener's distance, and music answers to the music volume alone.
TEST_F(AudioOutputTest, LoudnessFollowsSpeedDistanceAndThePlayersVolumes) {
    AudioOutput out(folder);
    ASSERT_TRUE(out.open());
    out.setVolumes(0.5f, 0.8f);
    auto& ear = engine.createObject("Ear");
    ear.addComponent<AudioListener>();
    const auto looping = [&](const std::string& name) -> AudioSource& {
        auto& made = engine.createObject(name).addComponent<AudioSource>();
        made.loop = true;
        return made;
    };
    AudioSource& wind = looping("Wind");
    wind.fullVolumeSpeed = 6;
    AudioSource& lake = looping("Lake");
    lake.maxDistance = 40;
    lake.object().setPosition({30, 0, 0});  // 3/4 of the way out: half heard
    AudioSource& music = looping("Music");
    music.music = true;
    for (const char* name : {"Wind", "Lake", "Music"})
        out.noteTrace("sound", {{"object", name}, {"clip", "screech"}, {"action", "play"}}, engine);
    for (int frame = 0; frame < 120; ++frame) {
        wind.object().setPosition({0.05f * static_cast<float>(frame), 0, 0});  // 3 m/s at 60 frames a second
        out.frame(engine, 1.0f / 60.0f);
    }
    EXPECT_NEAR(out.loudness("Wind"), 0.8f * 0.5f, 0.02f) << "half the speed of full volume";
    EXPECT_NEAR(out.loudness("Lake"), 0.8f * 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(out.loudness("Music"), 0.5f);
    ear.setPosition({200, 0, 0});
    for (int frame = 0; frame < 60; ++frame) out.frame(engine, 1.0f / 60.0f);
    EXPECT_EQ(out.loudness("Lake"), 0.0f) << "out of hearing";
    EXPECT_NEAR(out.loudness("Wind"), 0.0f, 0.02f) << "the wind's object stopped";
}

// What reaches the device, written to a file by SDL's disk driver: the mono clip on both sides
// at its source's volume, its 16-bit samples scaled to -1..1.
TEST_F(AudioOutputTest, AMonoClipPlaysOnBothSidesAtItsVolume) {
    const fs::path raw = folder / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    {
        AudioOutput out(folder);
        ASSERT_TRUE(out.open()) << SDL_GetError();
        out.noteTrace("sound", {{"object", speaker(0.5f)}, {"clip", "screech"}, {"action", "one_shot"}}, engine);
        for (int i = 0; i < 100 && out.voices() > 0; ++i) SDL_Delay(20);
    }
    std::ifstream in(raw, std::ios::binary);
    std::vector<float> mixed;
    for (float s = 0; in.read(reinterpret_cast<char*>(&s), sizeof s);) mixed.push_back(s);
    ASSERT_GE(mixed.size(), 2u * 22050u) << "the clip's second, resampled to the device's rate";
    const float level = 0.5f * 8000.0f / 32768.0f;
    std::size_t plateau = 0;
    for (std::size_t i = 0; i + 1 < mixed.size(); i += 2) {
        EXPECT_FLOAT_EQ(mixed[i], mixed[i + 1]) << "frame " << i / 2;
        if (std::abs(std::abs(mixed[i]) - level) < 0.002f) ++plateau;
        EXPECT_LE(std::abs(mixed[i]), level * 1.3f) << "frame " << i / 2;  // the resampler rings at the edges
    }
    EXPECT_GT(plateau, mixed.size() / 4) << "most of the square wave sits at its level";
}

}  // namespace
}  // namespace talon
