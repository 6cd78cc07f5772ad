#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace talon {

class ParticleEffect;

/// One camera-facing sprite of an effect, in world space.
struct Particle {
    glm::vec4 centreSize;  ///< xyz: centre (metres), w: metres across
    glm::vec4 color;  ///< alpha already faded
    glm::vec4 stretchKind;  ///< xyz: half the length of a line along it (0 for round sprites), w: the style
};

/// Appends the particles of `effect` at `age` seconds since it was shown, placed by its object's
/// `objectToWorld`. A burst (not looping) is over, and appends nothing, once `age` passes its
/// lifetime. Each particle's path comes from its index and, when looping, its round, so the same
/// age always gives the same particles.
void emitParticles(const ParticleEffect& effect, const glm::mat4& objectToWorld, float age, std::vector<Particle>& out);

}  // namespace talon
