#pragma once

#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

namespace talon {

/// Size of the reference frame that UI rectangles and touches use, in reference pixels; the
/// origin is the bottom-left corner of the screen.
inline constexpr Vec2 kReferenceResolution{1920, 1080};

/// A screen rectangle in the reference frame, in reference pixels, origin bottom-left.
struct ScreenRect {
    /// Left edge.
    float x = 0;
    /// Bottom edge.
    float y = 0;
    /// Extent to the right, at least 0.
    float width = 0;
    /// Extent upwards, at least 0.
    float height = 0;

    /// Left and bottom edges belong to the rectangle, right and top ones do not, so rectangles
    /// that share an edge never both hold a point, and an empty one holds none.
    bool contains(Vec2 point) const;
    bool operator==(const ScreenRect&) const = default;
};

/// Content form: [x, y, width, height] in reference pixels.
template <>
struct FieldCodec<ScreenRect> {
    static void read(ScreenRect& out, const Json& j, ReadContext& ctx);
    static void write(const ScreenRect& v, Json& out);
    static void copy(ScreenRect& dst, const ScreenRect& src, const CopyRemap&) { dst = src; }
};

}  // namespace talon
