// Model files: the shipped models read whole, and broken files refused by bounds with a reason,
// never read past their end.
#include "platform/render/ModelFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <functional>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A glTF binary of `doc` and `bin`, with the chunk lengths as given (a lie when asked).
std::vector<std::uint8_t> glb(const json& doc, std::vector<std::uint8_t> bin, std::int64_t binLengthLie = 0) {
    // GLB chunks are aligned to 4 bytes. The JSON is padded with spaces, which a parser skips, and
    // the binary with zeros.
    std::string text = doc.dump();
    while (text.size() % 4 != 0) text.push_back(' ');
    while (bin.size() % 4 != 0) bin.push_back(0);
    std::vector<std::uint8_t> out;
    // Writes the low byte first, as GLB requires: 0x46546C67 comes out as the letters glTF, and
    // the two chunk types below as JSON and BIN with a zero byte.
    const auto put = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put(0x46546C67u);
    put(2);
    // The total is the 12-byte header plus an 8-byte head and the padded body for each chunk. It
    // stays truthful even when the binary chunk's length is a lie, so the two can contradict each
    // other.
    put(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    put(static_cast<std::uint32_t>(text.size()));
    put(0x4E4F534Au);
    out.insert(out.end(), text.begin(), text.end());
    // Added in signed 64-bit so that a lie may also shorten the chunk. With the triangle's 84
    // bytes and a lie of 4096 the chunk claims 4180.
    put(static_cast<std::uint32_t>(static_cast<std::int64_t>(bin.size()) + binLengthLie));
    put(0x004E4942u);
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

// One triangle on a node that a clip turns: positions (36 bytes), indices (6 bytes + 2 padding),
// times (8 bytes), rotations (32 bytes).
struct Triangle {
    // Open to edits: a test changes `doc` or `bin` to break one thing and leaves the rest valid.
    json doc;
    std::vector<std::uint8_t> bin;
    Triangle() {
        const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        // The fourth index is padding. It brings the block to 8 bytes, so the float times start at
        // 44, a multiple of 4, while the accessor still counts 3.
        const std::uint16_t indices[4] = {0, 1, 2, 0};
        const float times[2] = {0, 1};
        // Quaternions in x, y, z, w order: no turn, then 90 degrees about y, as sin 45 and cos 45
        // are both 0.7071.
        const float rotations[8] = {0, 0, 0, 1, 0, 0.7071f, 0, 0.7071f};
        const auto append = [&](const void* p, std::size_t n) {
            const auto* b = static_cast<const std::uint8_t*>(p);
            bin.insert(bin.end(), b, b + n);
        };
        // The order and sizes here fix the offsets written in the JSON: 0, 36, 44 and 52, ending
        // at 84. A change to one block means changing the views after it and the buffer's length.
        append(positions, sizeof positions);
        append(indices, sizeof indices);
        append(times, sizeof times);
        append(rotations, sizeof rotations);
        doc = json::parse(R"({
          "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
          "nodes": [{"name": "Root", "children": [1]}, {"name": "Wing", "mesh": 0, "translation": [0, 1, 0]}],
          "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
          "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [0.5, 0.25, 1, 1]}}],
          "animations": [{"name": "Fly", "samplers": [{"input": 2, "output": 3}], "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}}]}],
          "buffers": [{"byteLength": 84}],
          "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6},
                          {"buffer": 0, "byteOffset": 44, "byteLength": 8}, {"buffer": 0, "byteOffset": 52, "byteLength": 32}],
          "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
                        {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"},
                        {"bufferView": 2, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]},
                        {"bufferView": 3, "componentType": 5126, "count": 2, "type": "VEC4"}]
        })");
    }
    // Serializes at the time of the call, so edits made to `doc` and `bin` before it are included.
    std::vector<std::uint8_t> bytes() const { return glb(doc, bin); }
};

TEST(ModelFileTest, ReadsTrianglesColoursNodesAndClips) {
    const talon::ModelData m = talon::ModelFile::read(Triangle().bytes());
    ASSERT_EQ(m.nodes.size(), 2u);
    EXPECT_EQ(m.nodes[1].name, "Wing");
    EXPECT_EQ(m.nodes[1].parent, 0);
    ASSERT_EQ(m.vertices.size(), 3u);
    EXPECT_FLOAT_EQ(m.vertices[0].colour.g, 0.25f) << "the material's base colour";
    // The file carries no normals. The corners run counter-clockwise in the xy plane, so the edges
    // (1, 0, 0) and (0, 1, 0) cross to (0, 0, 1).
    EXPECT_FLOAT_EQ(m.vertices[0].normal.z, 1.0f) << "flat normals made from the face";
    ASSERT_EQ(m.parts.size(), 1u);
    ASSERT_EQ(m.parts[0].size(), 1u);
    // The part stays tied to its node because a clip turns that node; without clips it would be
    // baked, as the next test shows.
    EXPECT_EQ(m.parts[0][0].node, 1);
    ASSERT_NE(m.clip("Fly"), nullptr);
    EXPECT_FLOAT_EQ(m.clip("Fly")->length, 1.0f);

    talon::ModelPose pose;
    // A pose is used in the order reset, blend, finish; `finish` gives one matrix per node, and 1
    // is the wing.
    pose.reset(m);
    pose.blend(m, *m.clip("Fly"), 1.0f, 1.0f);
    // The zero in w drops the node's translation of (0, 1, 0), leaving the rotation alone. A turn
    // of 90 degrees about y takes +x to -z.
    const glm::vec3 x = glm::vec3(pose.finish(m)[1] * glm::vec4(1, 0, 0, 0));
    EXPECT_NEAR(x.z, -1.0f, 1e-3) << "a quarter turn about y at the clip's end";
    // Goes back to the rest pose so that the first blend does not carry into the second, where
    // half the turn is 45 degrees and z is -sin 45.
    pose.reset(m);
    pose.blend(m, *m.clip("Fly"), 1.0f, 0.5f);
    EXPECT_NEAR(glm::vec3(pose.finish(m)[1] * glm::vec4(1, 0, 0, 0)).z, -0.7071f, 1e-3) << "half way";
}

TEST(ModelFileTest, AModelWithoutClipsIsOnePieceInItsRestPose) {
    Triangle t;
    t.doc.erase("animations");
    const talon::ModelData m = talon::ModelFile::read(t.bytes());
    ASSERT_EQ(m.parts[0].size(), 1u);
    // -1 stands for no node: nothing moves, so the vertices are already in the model's space.
    EXPECT_EQ(m.parts[0][0].node, -1);
    // The third corner is at y = 1 in its mesh and the wing sits 1 higher, which makes 2.
    EXPECT_FLOAT_EQ(m.vertices[2].position.y, 2.0f) << "the node's translation baked in";
}

TEST(ModelFileTest, BrokenFilesAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        // A function rather than bytes, so each file is built when its turn comes.
        std::function<std::vector<std::uint8_t>()> bytes;
        const char* says;
    };
    // Wraps an edit of the JSON as a byte maker. The edit is captured by copy because it outlives
    // this call, and each run starts from a new triangle, so no case sees another's damage.
    const auto edited = [](const std::function<void(json&)>& edit) {
        return [edit] {
            Triangle t;
            edit(t.doc);
            return t.bytes();
        };
    };
    // The numbers overshoot what the triangle holds: a view of 400 bytes in a buffer of 84, 300
    // positions of 12 bytes in a view of 36, an offset of 40 in a view of 6, one rotation for two
    // times.
    const std::vector<Case> cases = {
        {"empty", [] { return std::vector<std::uint8_t>{}; }, "not a glTF"},
        {"cut off in the middle",
         [] {
             auto b = Triangle().bytes();
             // The header survives the cut and still gives the full length, which no longer fits
             // the bytes present.
             b.resize(b.size() / 2);
             return b;
         },
         "claims"},
        {"binary chunk longer than the file",
         [] {
             Triangle t;
             return glb(t.doc, t.bin, 4096);
         },
         "claims"},
        {"buffer longer than the binary chunk", edited([](json& d) { d["buffers"][0]["byteLength"] = 4096; }), ""},
        {"view past its buffer", edited([](json& d) { d["bufferViews"][0]["byteLength"] = 400; }), "buffer"},
        {"accessor past its view", edited([](json& d) { d["accessors"][0]["count"] = 300; }), ""},
        {"accessor offset past its view", edited([](json& d) { d["accessors"][1]["byteOffset"] = 40; }), ""},
        {"index past the vertices", edited([](json& d) {
             // Two positions remain while the indices still name 0, 1 and 2, so the last one
             // points past the end.
             d["accessors"][0]["count"] = 2;
             // Keeps the stated bounds true for the two corners left, so the index is the one
             // thing wrong.
             d["accessors"][0]["max"] = {1, 0, 0};
         }),
         "past"},
        {"positions not vectors of three", edited([](json& d) { d["accessors"][0]["type"] = "VEC2"; }), ""},
        {"accessor that is not there", edited([](json& d) { d["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 9; }), ""},
        {"a node that is its own child", edited([](json& d) { d["nodes"][1]["children"] = {1}; }), ""},
        {"a node with two parents", edited([](json& d) {
             // Listing the same child twice is enough: the second mention finds a node that
             // already has a parent.
             d["nodes"][0]["children"] = {1, 1};
         }),
         "parent"},
        {"a child not in the file", edited([](json& d) { d["nodes"][1]["children"] = {7}; }), ""},
        {"a mesh not in the file", edited([](json& d) { d["nodes"][1]["mesh"] = 5; }), ""},
        {"times running backwards",
         [] {
             Triangle t;
             const float back[2] = {1, 0};
             // Offset 44 is where the times begin. Their minimum and maximum stay 0 and 1, so the
             // order alone is broken.
             std::memcpy(t.bin.data() + 44, back, 8);
             return t.bytes();
         },
         "backwards"},
        {"fewer values than times", edited([](json& d) { d["accessors"][3]["count"] = 1; }), "values"},
        {"a sampler not in the clip", edited([](json& d) { d["animations"][0]["channels"][0]["sampler"] = 3; }), "sampler"},
        {"lines, not triangles", edited([](json& d) { d["meshes"][0]["primitives"][0]["mode"] = 1; }), "triangles"},
    };
    for (const Case& c : cases) {
        try {
            // Building and reading both happen inside the try. A file that is accepted is recorded
            // as a failure and the loop goes on; an exception of another type is not caught here
            // and fails the test.
            talon::ModelFile::read(c.bytes());
            ADD_FAILURE() << c.what << ": read";
        } catch (const talon::ModelError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(ModelFileTest, TheShippedEagleHasItsSkinsAndClips) {
    const talon::ModelData m = talon::ModelFile::load(fs::path(TALON_SOURCE_DIR) / "content/models/Eagle.glb");
    EXPECT_EQ(m.variants, (std::vector<std::string>{"BaldEagle", "GoldenEagle", "StormEagle"}));
    // An index into `parts`, not into `variants`: the golden skin is at place 1 in the names and
    // at 2 here, while an unknown name gives 0.
    EXPECT_EQ(m.partsOf("GoldenEagle"), 2u);
    EXPECT_EQ(m.partsOf("NoSuchSkin"), 0u);
    ASSERT_NE(m.clip("Fly"), nullptr);
    ASSERT_NE(m.clip("Die"), nullptr);
    // The golden skin recolours the plumage: the same corner, another colour.
    const auto& bald = m.parts[m.partsOf("BaldEagle")];
    const auto& golden = m.parts[m.partsOf("GoldenEagle")];
    // Checked first because the lines below take element 0 of both lists and compare them as
    // counterparts.
    ASSERT_EQ(bald.size(), golden.size());
    // Follows a part to its first corner: `firstIndex` picks an entry of `indices`, and that entry
    // picks the vertex.
    const auto corner = [&](const talon::ModelPart& p) { return m.vertices[m.indices[p.firstIndex]]; };
    EXPECT_EQ(corner(bald[0]).position, corner(golden[0]).position);
    EXPECT_NE(corner(bald[0]).colour, corner(golden[0]).colour);
    // A file that is absent raises the same error type as a broken one, so callers have one thing
    // to catch.
    EXPECT_THROW(talon::ModelFile::load(fs::path(TALON_SOURCE_DIR) / "content/models/NoSuchModel.glb"), talon::ModelError);
}

}  // namespace
