// The landscape's shapes that need no display: the land's heights, where decorations go and how
// an effect's particles move.
#include "platform/render/ParticleEffect.h"
#include "platform/window/DecorationLayout.h"
#include "platform/window/ParticleMotion.h"
#include "platform/window/TerrainShape.h"
#include "platform/window/ViewFrustum.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace {

using talon::DecorationKind;

// A play area 200 m x 120 m around (10, -20) at height 0.5.
talon::TerrainShape land(std::uint32_t seed = 5) { return talon::TerrainShape(seed, 10, -20, 100, 60, 0.5f); }

// The land is centred on (10, -20) with half sizes 100 and 60, so the play area spans x -90 to 110
// and z -80 to 40. The points (109, 39) and (-89, -79) are one metre inside two opposite corners.
TEST(TerrainShapeTest, FlatOverThePlayAreaRisingIntoMountainsPastIt) {
    const auto shape = land();
    for (glm::vec2 p : {glm::vec2(10, -20), glm::vec2(109, 39), glm::vec2(-89, -79), glm::vec2(60, 0)}) {
        // Compared exactly, not nearly: inside the area the height must be the very value given to
        // the constructor, with no trace of the hills outside.
        EXPECT_EQ(shape.height(p.x, p.y), 0.5f) << p.x << "," << p.y;
        EXPECT_EQ(shape.outside(p.x, p.y), 0.0f);
    }
    // Just past the edge the land barely rises, so the play area has no wall; far out it is
    // mountains.
    EXPECT_LT(shape.height(111, -20), 1.5f);
    float highest = 0;
    // z 100 is already 60 m past the area's edge at z 40. Only the highest of the 40 samples
    // counts, since valleys may lie between the peaks.
    for (int x = 500; x < 900; x += 10) highest = std::max(highest, shape.height(static_cast<float>(x), 100));
    EXPECT_GT(highest, 80.0f);
    // Starts on the edge itself, x 110, and walks outward along the area's middle line in steps of
    // 7 m.
    for (int x = 110; x < 900; x += 7) EXPECT_GE(shape.height(static_cast<float>(x), -20), 0.5f) << "never below the ground, at x " << x;
}

// A layout with a kept-clear point at the play area's centre.
talon::DecorationLayout layout(std::uint32_t seed, const std::function<bool(DecorationKind, glm::vec3)>& free) {
    // The expected distances in the kept-clear test go with the 6 passed below: 1.5 for grass and
    // flowers, 6 for bushes and stones, 18 for trees and pines. The land keeps its default seed 5,
    // whatever seed the layout gets.
    const std::vector<glm::vec2> clear{{10, -20}, {50, 10}};
    return talon::layDecorations(land(), seed, clear, 6, free);
}

TEST(DecorationLayoutTest, TheSameSeedGivesTheSameLayoutAndAnotherSeedAnother) {
    const auto anywhere = [](DecorationKind, glm::vec3) { return true; };
    // Only the layout's seed differs between these; the land under all three is the same.
    const auto a = layout(3, anywhere), b = layout(3, anywhere), c = layout(4, anywhere);
    for (std::size_t k = 0; k < talon::kDecorationKinds; ++k) {
        // This also guards the index 0 used below.
        ASSERT_FALSE(a.kinds[k].empty()) << talon::decorationModel(static_cast<DecorationKind>(k));
        ASSERT_EQ(a.kinds[k].size(), b.kinds[k].size());
        for (std::size_t i = 0; i < a.kinds[k].size(); ++i) EXPECT_EQ(a.kinds[k][i].foot, b.kinds[k][i].foot);
        // Fails only if both the count and the first foot agree. The count is compared first, so
        // c's first element is read only when c has as many as a, which is not empty.
        EXPECT_NE(a.kinds[k].size() == c.kinds[k].size() && a.kinds[k][0].foot == c.kinds[k][0].foot, true);
    }
}

TEST(DecorationLayoutTest, KeptClearPlacesRefusedSpotsAndTheHighMountainsStayBare) {
    // The renderer refuses the water and the level's own rocks; here, everything west of x = 0.
    const auto east = [](DecorationKind, glm::vec3 p) { return p.x >= 0; };
    // Built with the same seed as the land inside layout(), so its heights can be compared exactly
    // with the decorations' feet.
    const auto shape = land();
    const auto l = layout(9, east);
    const struct {
        DecorationKind kind;
        // The least distance, in metres over the ground, between this kind and a kept-clear point.
        float keep;
    } cases[] = {{DecorationKind::GrassTuft, 1.5f}, {DecorationKind::Flowers, 1.5f}, {DecorationKind::Bush, 6},
                 {DecorationKind::Stone, 6},        {DecorationKind::Tree, 18},      {DecorationKind::Pine, 18}};
    for (const auto& c : cases)
        for (const auto& d : l.of(c.kind)) {
            // Distances are taken in plan: the second component of this vector is the world's z,
            // and height plays no part.
            const glm::vec2 at(d.foot.x, d.foot.z);
            ASSERT_GE(d.foot.x, 0) << talon::decorationModel(c.kind);
            ASSERT_GE(glm::distance(at, glm::vec2(10, -20)), c.keep) << talon::decorationModel(c.kind);
            ASSERT_GE(glm::distance(at, glm::vec2(50, 10)), c.keep) << talon::decorationModel(c.kind);
            ASSERT_EQ(d.foot.y, shape.height(d.foot.x, d.foot.z)) << "stands on the land";
            if (c.kind == DecorationKind::Tree || c.kind == DecorationKind::Pine) {
                // The ground of the play area is at 0.5, so the tree line is measured from there
                // and not from zero. The other kinds are not held to it.
                ASSERT_LE(d.foot.y - 0.5f, 110.0f) << "above the tree line";
            }
        }
}

TEST(ParticleMotionTest, ABurstFadesOutAndEndsWhileALoopKeepsComing) {
    talon::ParticleEffect effect;
    effect.count = 12;
    effect.lifetime = 0.5f;
    effect.spread = 2;
    const glm::mat4 at = glm::mat4(1);
    for (auto style : {talon::ParticleStyle::Sparks, talon::ParticleStyle::Puff, talon::ParticleStyle::Drops, talon::ParticleStyle::Sparkle,
                       talon::ParticleStyle::Streaks}) {
        effect.style = style;
        // The effect is shared by all styles, and the pass before left it looping.
        effect.loop = false;
        std::vector<talon::Particle> early, late, over;
        // The three times are a tenth, nine tenths and the whole of the 0.5 s lifetime. The last
        // shows that the end is exclusive: at exactly 0.5 s nothing is left.
        talon::emitParticles(effect, at, 0.05f, early);
        talon::emitParticles(effect, at, 0.45f, late);
        talon::emitParticles(effect, at, 0.5f, over);
        // The sizes are asserted before the loop below indexes twelve particles in each.
        ASSERT_EQ(early.size(), 12u) << talon::particleStyleName(style);
        ASSERT_EQ(late.size(), 12u);
        EXPECT_TRUE(over.empty()) << talon::particleStyleName(style) << ": a burst is over after its lifetime";
        float earlyAlpha = 0, lateAlpha = 0;
        // Alpha is summed over the burst, so one particle may fade differently from another.
        for (std::size_t i = 0; i < 12; ++i) earlyAlpha += early[i].color.a, lateAlpha += late[i].color.a;
        // Sparkle and Streaks are held to the particle counts only, not to a falling sum.
        if (style != talon::ParticleStyle::Sparkle && style != talon::ParticleStyle::Streaks) {
            EXPECT_LT(lateAlpha, earlyAlpha * 0.5f) << talon::particleStyleName(style) << " fades out";
        }
        effect.loop = true;
        std::vector<talon::Particle> looping;
        // 7.3 s is more than fourteen lifetimes in, long after a burst would be over, yet the full
        // count is there.
        talon::emitParticles(effect, at, 7.3f, looping);
        EXPECT_EQ(looping.size(), 12u) << talon::particleStyleName(style) << ": a loop keeps coming";
    }
}

TEST(ViewFrustumTest, KeepsWhatReachesThePictureAndSkipsWhatLiesWhollyOutside) {
    // The eye at the origin looking down -z, 60 degrees high at 16:9, from 0.5 m to 500 m.
    const talon::ViewFrustum frustum(glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.5f, 500.0f) *
                                     glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)));
    struct Case {
        glm::vec3 centre;
        float radius;
        bool shows;
    };
    // At 50 m the picture reaches 50 * tan 30 = 28.9 m up and 28.9 * 16 / 9 = 51.3 m sideways. A
    // centre at x -55 is therefore outside, but its radius of 10 reaches in. The sphere at z 1 is
    // behind the eye and reaches to z -1, past the near plane at 0.5. Beyond the far plane at 500,
    // the one at -505 reaches back to -495, while the one at -520 stops at -510.
    for (const Case& c :
         {Case{{0, 0, -50}, 1, true}, Case{{0, 0, 20}, 5, false}, Case{{0, 0, 1}, 2, true}, Case{{-200, 0, -50}, 5, false},
          Case{{-55, 0, -50}, 10, true}, Case{{0, 0, -520}, 10, false}, Case{{0, 0, -505}, 10, true}, Case{{0, 60, -50}, 5, false}})
        EXPECT_EQ(frustum.mayShow(c.centre, c.radius), c.shows) << c.centre.x << "," << c.centre.y << "," << c.centre.z;
}

}  // namespace
