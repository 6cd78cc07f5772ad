#pragma once

#include <GL/gl.h>

namespace talon {

/// An off-screen picture the 3D world is drawn into at a fraction of the window's pixels, then
/// scaled up with a linear filter into the window's picture, so a software rasteriser shades far
/// fewer pixels; the interface is drawn afterwards at the window's full resolution.
class WorldTarget {
public:
    /// The share of the picture's width and height the world is drawn at.
    static constexpr float kScale = 0.5f;

    WorldTarget() = default;
    ~WorldTarget();
    WorldTarget(const WorldTarget&) = delete;
    WorldTarget& operator=(const WorldTarget&) = delete;

    /// Binds the target sized for a picture of `width` x `height` window pixels (made or resized
    /// as needed), clears it and points the viewport at it.
    void begin(int width, int height);
    /// Scales the target up into the window's picture at x, y (GL's lower-left origin), width x
    /// height, and binds the window again.
    void end(int x, int y, int width, int height) const;

private:
    void resize(int width, int height);

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace talon
