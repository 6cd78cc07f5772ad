#pragma once

#include <cstdint>

namespace talon {

/// The height of the land, seeded: flat (at the ground's height) over the play area, where the
/// colliders are, then foothills that rise past its edges into mountains on the horizon. Only
/// the window draws it; nothing collides with the land outside the play area.
class TerrainShape {
public:
    /// The play area: centre and half extents in x and z (metres), and its height.
    TerrainShape(std::uint32_t seed, float centreX, float centreZ, float halfX, float halfZ, float groundY);

    /// Height of the land at a point (metres).
    float height(float x, float z) const;
    /// Metres from the play area's edge, 0 inside it.
    float outside(float x, float z) const;
    /// Smooth noise in -1..1, seeded, of unit feature size.
    float noise(float x, float z) const;

    float groundY() const { return groundY_; }
    float centreX() const { return centreX_; }
    float centreZ() const { return centreZ_; }
    float halfX() const { return halfX_; }
    float halfZ() const { return halfZ_; }
    std::uint32_t seed() const { return seed_; }

private:
    float fractal(float x, float z, int octaves) const;

    std::uint32_t seed_;
    float centreX_, centreZ_, halfX_, halfZ_, groundY_;
};

}  // namespace talon
