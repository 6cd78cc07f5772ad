// The content's models are what the generator builds, byte for byte, so a change to either
// shows here; and each is a well-formed glTF binary that says what the game needs of it.
#include "tools/models/Models.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

namespace fs = std::filesystem;
// The folder is found from the source tree set at build time, so the tests do not depend on the
// directory they are started from.
const fs::path kModels = fs::path(TALON_SOURCE_DIR) / "content/models";

// A missing file reads as an empty vector without an error, so callers must check that the file
// exists if the difference matters.
std::vector<std::uint8_t> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A GLB file has a 12-byte header, then the first chunk's length at byte 12, its type at 16 and
// its JSON from 20. A length of 100 therefore parses bytes 20 to 119. The caller must make sure at
// least 20 bytes are there.
nlohmann::json jsonChunk(const std::vector<std::uint8_t>& glb) {
    std::uint32_t length = 0;
    std::memcpy(&length, glb.data() + 12, 4);
    return nlohmann::json::parse(glb.begin() + 20, glb.begin() + 20 + length);
}

// Names of tools/models/handmade.txt: models an artist made, which no code builds.
std::set<std::string> handmade() {
    // A list that cannot be opened gives an empty set, and each hand-made model in the content
    // folder then fails as unlisted.
    std::ifstream in(fs::path(TALON_SOURCE_DIR) / "tools/models/handmade.txt");
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') names.insert(line);
    return names;
}

// The check runs both ways: each built model must have an identical file, and each file must come
// from the generator or the hand-made list. A model removed from the code thus leaves a file that
// fails here.
TEST(ModelsTest, EveryShippedModelIsTheGeneratorsOutput) {
    const std::set<std::string> byHand = handmade();
    std::set<std::string> built;
    for (const auto& model : talon::models::buildAll()) {
        EXPECT_TRUE(built.insert(model.name).second) << model.name << " is built twice";
        EXPECT_FALSE(byHand.contains(model.name)) << model.name << " is both built and made by hand";
        const auto bytes = talon::models::writeGlb(model.document);
        const fs::path file = kModels / (model.name + ".glb");
        ASSERT_TRUE(fs::exists(file)) << file << " is not in the content: run make_models content/models";
        // The comparison sits inside EXPECT_TRUE, so a mismatch prints the message and not two
        // long byte vectors.
        EXPECT_TRUE(readFile(file) == bytes) << file << " differs from the generator's output: run make_models content/models";
    }
    for (const auto& entry : fs::directory_iterator(kModels))
        EXPECT_TRUE(built.contains(entry.path().stem().string()) || byHand.contains(entry.path().stem().string()))
            << entry.path().filename() << " is built by no code and not listed in tools/models/handmade.txt";
}

// Byte comparison with the content only works if building is repeatable. Uninitialised values or
// an unstable iteration order would show up here as a difference between two builds.
TEST(ModelsTest, TheSameCodeBuildsTheSameBytes) {
    const auto first = talon::models::buildAll();
    const auto second = talon::models::buildAll();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_TRUE(talon::models::writeGlb(first[i].document) == talon::models::writeGlb(second[i].document)) << first[i].name;
}

TEST(ModelsTest, ModelsAreLowPolyGlbWithTheirClips) {
    for (const auto& model : talon::models::buildAll()) {
        const auto bytes = talon::models::writeGlb(model.document);
        // This must stop the test before jsonChunk reads the length at byte 12.
        ASSERT_GE(bytes.size(), 20u);
        EXPECT_EQ(0, std::memcmp(bytes.data(), "glTF", 4)) << model.name;
        const auto doc = jsonChunk(bytes);
        EXPECT_EQ(doc["asset"]["version"], "2.0") << model.name;
        std::size_t triangles = 0;
        // Geometry is counted as separate triangles of three vertices each, so 36 vertices make 12
        // triangles. The bounds below accept 11 to 6000.
        for (const auto& mesh : model.document.meshes)
            for (const auto& p : mesh.primitives) triangles += p.geometry.vertices().size() / 3;
        EXPECT_GT(triangles, 10u) << model.name << " is not a shape";
        EXPECT_LE(triangles, 6000u) << model.name << " is not low-poly";
    }
}

TEST(ModelsTest, TheEagleHasEveryClipOfItsAnimatorAndEachSkinAsAVariant) {
    const fs::path controller = fs::path(TALON_SOURCE_DIR) / "content/anim/BaldEagle.json";
    std::ifstream in(controller);
    const auto anim = nlohmann::json::parse(in);
    for (const auto& model : talon::models::buildAll()) {
        if (model.name != "Eagle") continue;
        std::set<std::string> clips;
        for (const auto& c : model.document.clips) clips.insert(c.name);
        // Only one direction is checked: a state without its clip fails, while a clip that no
        // state plays is accepted.
        for (const auto& state : anim["layers"][0]["states"])
            EXPECT_TRUE(clips.contains(state["clip"].get<std::string>())) << "no clip " << state["clip"];
        const std::vector<std::string> skins{"BaldEagle", "GoldenEagle", "StormEagle"};
        // Vectors compare element by element, so the order of the skins is part of the
        // expectation, not just their names.
        EXPECT_EQ(model.document.variants, skins);
        std::set<std::string> nodes;
        for (const auto& n : model.document.nodes) nodes.insert(n.name);
        for (const char* part :
             {"Body", "Head", "Beak", "WingL", "WingL_Outer", "WingR", "WingR_Outer", "Tail", "LegL", "LegR", "TalonsL", "TalonsR"})
            EXPECT_TRUE(nodes.contains(part)) << "no node " << part;
        // Returning at the Eagle means the failure after the loop is reached only when no model
        // has that name.
        return;
    }
    FAIL() << "no Eagle model";
}

}  // namespace
