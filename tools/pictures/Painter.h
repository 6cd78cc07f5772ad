#pragma once

#include "platform/media/Image.h"

#include <glm/vec2.hpp>

#include <functional>
#include <vector>

namespace talon::pictures {

/// A colour with straight alpha, every channel 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

/// Mixes two colours: t = 0 gives `a`, 1 gives `b`.
Rgba mix(Rgba a, Rgba b, float t);

/// Draws a picture from shapes, smoothed at their edges, onto a transparent canvas. Coordinates
/// are pixels from the top-left corner, y down, as pictures are stored.
class Painter {
public:
    Painter(int width, int height);

    /// Paints every pixel whose centre `inside` holds to within its coverage, with the colour
    /// `paint` gives at that point. `distance` is a signed distance in pixels (negative inside);
    /// the edge is smoothed over one pixel.
    void shape(const std::function<float(glm::vec2)>& distance, const std::function<Rgba(glm::vec2)>& paint);
    void shape(const std::function<float(glm::vec2)>& distance, Rgba colour);
    /// A filled polygon (even-odd), smoothed by 4 x 4 samples a pixel.
    void polygon(const std::vector<glm::vec2>& points, Rgba colour);

    int width() const { return width_; }
    int height() const { return height_; }
    /// The picture as 8-bit RGBA.
    Image image() const;

private:
    void blend(int x, int y, Rgba colour, float coverage);

    int width_, height_;
    std::vector<Rgba> pixels_;
};

/// Signed distances (pixels, negative inside) of the shapes pictures are made of.
namespace sdf {
float circle(glm::vec2 p, glm::vec2 centre, float radius);
float roundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius);
/// A stroke `width` wide along the segment a..b, with round ends.
float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width);
/// A ring around `centre`, `width` wide.
float ring(glm::vec2 p, glm::vec2 centre, float radius, float width);
}  // namespace sdf

}  // namespace talon::pictures
