#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace talon::models {

/// A linear colour with alpha, every channel 0..1 (glTF's vertex colours and base colours are
/// linear; the renderer draws them as they are).
using Colour = glm::vec4;

/// Shades a colour: `factor` below 1 darkens, above 1 lightens; alpha stays.
Colour shade(Colour c, float factor);
/// Mixes two colours: t = 0 gives `a`, 1 gives `b`.
Colour mixColour(Colour a, Colour b, float t);

/// Triangles of one part of a model, flat-shaded: every triangle has three corners of its own,
/// with the face's normal and a colour, so the low-poly facets show. Coordinates are the model's
/// own (metres of the unit cube, y up, the front towards +z). Shapes are placed through the
/// current transform (`setTransform`), which the builder applies to every corner it is given.
///
/// Every shape winds its triangles counter-clockwise seen from outside. Colours of a face may be
/// varied a little by `jitter` (seeded, so the same code always builds the same bytes).
class MeshBuilder {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        Colour colour;
    };

    /// The transform applied to the corners of the shapes added from now on.
    void setTransform(const glm::mat4& transform) { transform_ = transform; }
    const glm::mat4& transform() const { return transform_; }
    /// How much each face's brightness varies (0: none; 0.06 is a gentle low-poly shimmer).
    void setJitter(float amount) { jitter_ = amount; }

    /// One triangle, a, b, c counter-clockwise seen from the side it faces.
    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Colour colour);
    /// Two triangles a-b-c and a-c-d.
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, Colour colour);
    /// An axis-aligned box around `centre`, `half` its half sizes.
    void box(glm::vec3 centre, glm::vec3 half, Colour colour);
    /// A box whose top is `topHalf` and bottom `bottomHalf` (x, z half sizes), `height` tall,
    /// its bottom centred on `base`: a block that narrows (or widens) upwards.
    void taperedBox(glm::vec3 base, glm::vec2 bottomHalf, glm::vec2 topHalf, float height, Colour colour);
    /// A low-poly ellipsoid around `centre` with the given radii: `slices` around y, `stacks`
    /// from pole to pole. `colourAt` (optional) colours each face from its centre's unit-sphere
    /// direction; otherwise every face is `colour`.
    void ellipsoid(glm::vec3 centre, glm::vec3 radii, int slices, int stacks, Colour colour,
                   const std::function<Colour(glm::vec3)>& colourAt = {});
    /// A closed frustum from `a` (radius `ra`) to `b` (radius `rb`), `sides` sides; a radius of
    /// 0 makes a cone tip.
    void frustum(glm::vec3 a, glm::vec3 b, float ra, float rb, int sides, Colour colour);
    /// A flat polygon (convex, counter-clockwise seen from the side it faces), fanned from its
    /// first corner; `thickness` > 0 gives it a back face and edges, that far behind along its
    /// normal.
    void polygon(const std::vector<glm::vec3>& points, Colour colour, float thickness = 0);
    /// A height field over x, z in [x0, x1] x [z0, z1], `nx` x `nz` cells, heights from
    /// `height(x, z)`, each cell two triangles coloured by `colourAt(centre, normal)`.
    void heightField(float x0, float x1, float z0, float z1, int nx, int nz, const std::function<float(float, float)>& height,
                     const std::function<Colour(glm::vec3, glm::vec3)>& colourAt);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    bool empty() const { return vertices_.empty(); }
    /// Smallest and largest corner, in the model's coordinates.
    glm::vec3 minimum() const;
    glm::vec3 maximum() const;

private:
    Colour varied(Colour c);

    std::vector<Vertex> vertices_;
    glm::mat4 transform_{1.0f};
    float jitter_ = 0.05f;
    std::uint32_t seed_ = 0x2545F491u;
};

/// Rotation from Euler angles in degrees: about x (pitch), then y (yaw), then z (roll), applied
/// z first as glm's yaw-pitch-roll does not; this is R = Ry * Rx * Rz, the engine's order.
glm::quat euler(float xDegrees, float yDegrees, float zDegrees);
/// A transform: translate, then rotate, then scale.
glm::mat4 trs(glm::vec3 translation, glm::quat rotation = glm::quat(1, 0, 0, 0), glm::vec3 scale = glm::vec3(1));

}  // namespace talon::models
