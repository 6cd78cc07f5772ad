/*
 * Tests points against half-open rectangles and converts rectangles to and from JSON.
 */
#include "platform/ui/ScreenRect.h"

#include "platform/core/Json.h"

#include <cmath>

namespace talon {

// With x = 10 and width = 5, points from 10 up to but not including 15 are inside horizontally.
bool ScreenRect::contains(Vec2 point) const { return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height; }

void FieldCodec<ScreenRect>::read(ScreenRect& out, const Json& j, ReadContext&) {
    if (!j.is_array() || j.size() != 4)
        throw FieldError("expected a rectangle [x, y, width, height] in reference pixels, got " + jsonTypeName(j));
    float v[4];
    FieldJson::readFloats(v, 4, j);
    // Must come before the size checks: a NaN width is not less than 0 and would pass them.
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(v[i])) throw FieldError("expected a finite number", "/" + std::to_string(i));
    if (v[2] < 0) throw FieldError("expected a width of at least 0", "/2");
    if (v[3] < 0) throw FieldError("expected a height of at least 0", "/3");
    out = {v[0], v[1], v[2], v[3]};
}

void FieldCodec<ScreenRect>::write(const ScreenRect& v, Json& out) { out = Json::array({v.x, v.y, v.width, v.height}); }

}  // namespace talon
