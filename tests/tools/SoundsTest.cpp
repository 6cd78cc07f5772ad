// The content's sounds are what the generator makes, one for every clip of sounds.json.
#include "tools/sounds/Sounds.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

namespace fs = std::filesystem;
const fs::path kContent = fs::path(TALON_SOURCE_DIR) / "content";

TEST(SoundsTest, EveryClipHasTheGeneratorsSoundAndItsLength) {
    // A missing or malformed sounds.json makes parse throw, which fails the test before a sound is
    // made.
    const auto clips = nlohmann::json::parse(std::ifstream(kContent / "sounds.json"))["clips"];
    std::set<std::string> made;
    for (const auto& sound : talon::sounds::makeAll()) {
        made.insert(sound.name);
        std::ifstream in(kContent / "sounds" / (sound.name + ".wav"), std::ios::binary);
        ASSERT_TRUE(in) << sound.name << ".wav is not in the content: run make_sounds content/sounds";
        const std::vector<std::uint8_t> shipped{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Compared byte for byte, header included, so a change to the sample rate shows here as
        // well as a change to the samples.
        EXPECT_TRUE(shipped == talon::sounds::wav(sound.samples)) << sound.name << ".wav differs: run make_sounds content/sounds";
        // Has to stop the test before the lookup below: `clips` is const, and operator[] on a
        // const object requires the key to exist.
        ASSERT_TRUE(clips.contains(sound.name)) << sound.name << " is no clip of sounds.json";
        // The game times a clip by the length sounds.json gives it.
        const double seconds = static_cast<double>(sound.samples.size()) / talon::sounds::kRate;
        // The 1.2 s screech passes with a length of 1.23 and fails with 1.3.
        EXPECT_NEAR(seconds, clips[sound.name]["length"].get<double>(), 0.05) << sound.name;
    }
    for (const auto& [name, clip] : clips.items()) EXPECT_TRUE(made.contains(name)) << name << " has no sound";
}

}  // namespace
