#pragma once

#include <GL/gl.h>

#include <cstdint>

namespace talon {

/// A 256 x 256 texture of seeded random greys (one channel), filtered and repeating, with its
/// mipmaps: sampled at a few scales it gives smooth value noise for the price of a lookup each.
/// The caller owns the GL name.
GLuint makeNoiseTexture(std::uint32_t seed);

}  // namespace talon
