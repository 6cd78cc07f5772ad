#pragma once

#include "platform/core/FieldCodec.h"

namespace talon {

/// A colour with straight (not premultiplied) alpha; every channel 0..1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    bool operator==(const Color&) const = default;
};

/// Content form: [r, g, b] (opaque) or [r, g, b, a], each channel 0..1.
template <>
struct FieldCodec<Color> {
    static void read(Color& out, const Json& j, ReadContext& ctx);
    static void write(const Color& v, Json& out);
    static void copy(Color& dst, const Color& src, const CopyRemap&) { dst = src; }
};

}  // namespace talon
