// The window's parts that need no display: shapes, UTF-8 reading, the developer overlay's ads.
#include "platform/window/DeveloperOverlay.h"
#include "platform/window/FontAtlas.h"
#include "platform/window/ShapeMesh.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using talon::MeshShape;

TEST(ShapeMeshTest, ShapesHaveUnitSizeAndFacesWindOutwards) {
    struct Case {
        MeshShape shape;
        glm::vec3 extent;  // full size along x, y, z
    };
    for (const Case& c : {Case{MeshShape::Box, {1, 1, 1}}, Case{MeshShape::Sphere, {1, 1, 1}}, Case{MeshShape::Capsule, {1, 2, 1}},
                          Case{MeshShape::Plane, {1, 0, 1}}, Case{MeshShape::Model, {0.7f, 1, 0.7f}}}) {
        const auto mesh = talon::ShapeMesh::build(c.shape);
        // Whole triangles only; the winding loop below reads three indices at a time and depends
        // on this.
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // Both corners start far outside the shapes, so the first vertex replaces them and the box
        // then grows around the rest.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        const glm::vec3 size = hi - lo;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(size[i], c.extent[i], 1e-4f) << static_cast<int>(c.shape) << " axis " << i;
        // Counter-clockwise seen from outside: each triangle's winding agrees with its normals.
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const auto& a = mesh.vertices[mesh.indices[i]];
            const auto& b = mesh.vertices[mesh.indices[i + 1]];
            const auto& d = mesh.vertices[mesh.indices[i + 2]];
            // The cross product of two edges points towards a viewer who sees the corners
            // counter-clockwise.
            const glm::vec3 n = glm::cross(b.position - a.position, d.position - a.position);
            // A triangle with almost no area has a cross product near zero, whose direction means
            // nothing.
            if (glm::length(n) < 1e-7f) continue;  // the poles' slivers
            // Summing the three corner normals gives the side the whole triangle faces, even on
            // curved parts where they differ.
            EXPECT_GT(glm::dot(n, a.normal + b.normal + d.normal), 0) << static_cast<int>(c.shape) << " triangle " << i / 3;
        }
    }
}

TEST(FontAtlasTest, Utf8ReadsCodePointsAndSkipsBrokenBytes) {
    const std::string text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xA6\xFF\xC3";  // A é € bird, a stray byte, a cut sequence
    std::vector<char32_t> read;
    // The call moves `at` past what it read. It has to advance on broken bytes too, or this loop
    // would not end.
    for (std::size_t at = 0; at < text.size();) read.push_back(talon::FontAtlas::nextCodePoint(text, at));
    // The first four characters take one, two, three and four bytes; the stray byte and the cut
    // sequence each become one replacement character.
    EXPECT_EQ(read, (std::vector<char32_t>{U'A', U'\u00E9', U'\u20AC', U'\U0001F426', U'\uFFFD', U'\uFFFD'}));
    std::size_t at = 0;
    // The first byte promises a continuation, but "(" is not one. Only the first byte is used up,
    // so "(" can still be read as itself.
    EXPECT_EQ(talon::FontAtlas::nextCodePoint("\xC3(", at), U'\uFFFD');
    EXPECT_EQ(at, 1u);  // a bad continuation is skipped one byte at a time
}

TEST(DeveloperOverlayTest, KeepsTheLastAdRecords) {
    talon::DeveloperOverlay overlay;
    // A record of another kind, which must not appear among the ads.
    overlay.noteTrace("coins", {{"balance", 5}});
    for (int i = 0; i < 8; ++i)
        overlay.noteTrace("ad", {{"network", "admob"}, {"kind", "interstitial"}, {"action", "load" + std::to_string(i)}});
    overlay.noteTrace("ad", {{"network", "applovin"}, {"kind", nullptr}, {"action", "init"}});
    ASSERT_EQ(overlay.adRecords().size(), talon::DeveloperOverlay::kAdRecords);
    // Nine ad records went in, and load3 to load7 plus the last one remain: six, with the oldest
    // dropped first.
    EXPECT_EQ(overlay.adRecords().front(), "admob interstitial load3");
    // A null kind is shown as a dash, so the text keeps its three parts.
    EXPECT_EQ(overlay.adRecords().back(), "applovin - init");
}

}  // namespace
