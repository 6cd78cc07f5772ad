/*
 * Works out an effect's particles from its age alone, keeping nothing between calls. Three hashes
 * of a particle's index and round pick its direction and reach, and a phase running from 0 to 1
 * moves, resizes and fades it by the rule of its style. The results are appended in world space,
 * so one vector can gather several effects.
 */
#include "platform/window/ParticleMotion.h"

#include "platform/render/ParticleEffect.h"
#include "platform/window/UnitHash.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace talon {
namespace {

// For `a` from 0 to 1 the height runs from `minUp` to 1, and `b` turns the vector about the y
// axis. With `a` 0.5 and `minUp` -0.3, y is 0.35 and the horizontal part about 0.94, which makes
// unit length. The max keeps a rounding error from reaching the square root as a negative.
glm::vec3 direction(float a, float b, float minUp) {
    const float y = minUp + (1 - minUp) * a;
    const float r = std::sqrt(std::max(0.0f, 1 - y * y));
    const float phi = glm::two_pi<float>() * b;
    return {r * std::cos(phi), y, r * std::sin(phi)};
}

}  // namespace

void emitParticles(const ParticleEffect& effect, const glm::mat4& objectToWorld, float age, std::vector<Particle>& out) {
    // The floor keeps the division by lifetime below finite when the effect's lifetime is zero or
    // negative.
    const float lifetime = std::max(effect.lifetime, 0.01f);
    if (!effect.loop && age >= lifetime) return;
    const int count = std::clamp(effect.count, 1, 256);
    // Sprites have one size, so an unevenly scaled object uses its longest axis for both spread
    // and size.
    const float scale = std::max(
        {glm::length(glm::vec3(objectToWorld[0])), glm::length(glm::vec3(objectToWorld[1])), glm::length(glm::vec3(objectToWorld[2]))});
    const float spread = std::max(effect.spread, 0.0f) * scale, size = std::max(effect.size, 0.0f) * scale;
    const glm::vec3 centre(objectToWorld[3]);
    const glm::vec4 base(effect.color.r, effect.color.g, effect.color.b, effect.color.a);
    const auto kind = static_cast<float>(effect.style);
    for (int i = 0; i < count; ++i) {
        float phase = age / lifetime;
        int round = 0;
        // Looping particles are spread evenly over the lifetime. With 4 particles at 1.5
        // lifetimes, index 3 has phase 2.25: round 2, t 0.25. The round feeds the hashes, so a
        // particle takes a new path each time it starts again.
        if (effect.loop) {
            phase += static_cast<float>(i) / static_cast<float>(count);
            round = static_cast<int>(std::floor(phase));
            phase -= static_cast<float>(round);
        }
        const float t = std::clamp(phase, 0.0f, 1.0f);
        const float a = unitHash(0, i, round, 0), b = unitHash(0, i, round, 1), c = unitHash(0, i, round, 2);
        glm::vec3 p = centre;
        glm::vec3 stretch(0);
        float s = size, alpha = 1;
        switch (effect.style) {
            case ParticleStyle::Sparks: {
                const glm::vec3 d = direction(a, b, -0.3f);
                const float reach = spread * (0.5f + 0.5f * c);
                // Fast at first, then slowing: at t 0.5 a spark has covered 0.75 of its reach and
                // fallen 0.2 of it.
                p += d * reach * (1 - (1 - t) * (1 - t)) + glm::vec3(0, -0.8f, 0) * reach * t * t;
                // Taken before `s` shrinks on the next line, so the length follows the full size.
                // It reaches 0 at the end of life.
                stretch = d * s * 1.6f * (1 - t);
                s *= 1 - 0.5f * t;
                alpha = std::pow(1 - t, 1.5f);
                break;
            }
            case ParticleStyle::Puff: {
                const glm::vec3 d = direction(a * 0.35f, b, 0);
                p += d * spread * (0.4f + 0.6f * c) * std::sqrt(t) + glm::vec3(0, 0.35f * spread * t, 0);
                s *= 0.6f + 1.6f * t;
                alpha = 0.8f * (1 - t) * (1 - t);
                break;
            }
            case ParticleStyle::Drops: {
                const glm::vec3 d = direction(a, b, 0.2f);
                p += d * spread * (0.5f + 0.5f * c) * t + glm::vec3(0, -2.5f * spread * t * t, 0);
                s *= 1 - 0.4f * t;
                alpha = 1 - t * t * t;
                break;
            }
            case ParticleStyle::Sparkle: {
                const glm::vec3 d = direction(a * 2 - 1, b, -1);
                p += d * spread * (0.3f + 0.7f * c) + glm::vec3(0, 0.6f * spread * t, 0);
                const float twinkle = std::sin(glm::pi<float>() * t);
                s *= 0.4f + 0.6f * twinkle;
                alpha = twinkle;
                break;
            }
            case ParticleStyle::Streaks: {
                const float angle = glm::two_pi<float>() * a, radius = spread * (0.45f + 0.55f * b);
                // `spread` already holds the object's scale, and the matrix applies it again,
                // hence the division. The streak travels down the object's z axis, by four spreads
                // over its life.
                const glm::vec3 local(std::cos(angle) * radius, std::sin(angle) * radius, spread * (4 * (1 - t) - 1) + c);
                p = glm::vec3(objectToWorld * glm::vec4(local / scale, 1));
                stretch = glm::normalize(glm::vec3(objectToWorld[2])) * s * 10.0f;
                alpha = std::sin(glm::pi<float>() * t);
                break;
            }
        }
        out.push_back({glm::vec4(p, s), glm::vec4(glm::vec3(base), base.a * alpha), glm::vec4(stretch, kind)});
    }
}

}  // namespace talon
