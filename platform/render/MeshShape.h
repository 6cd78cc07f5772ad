#pragma once

#include "platform/core/FieldCodec.h"

namespace talon {

/// What a MeshRenderer draws: a built-in shape of unit size (scaled by the object), or a named
/// model.
enum class MeshShape { Box, Sphere, Capsule, Plane, Model };

/// The content name of a shape: "box", "sphere", "capsule", "plane", "model".
const char* meshShapeName(MeshShape shape);

/// Content form: one of the names above; anything else is an error listing them.
template <>
struct FieldCodec<MeshShape> {
    static void read(MeshShape& out, const Json& j, ReadContext& ctx);
    static void write(const MeshShape& v, Json& out) { FieldCodec<std::string>::write(meshShapeName(v), out); }
    static void copy(MeshShape& dst, const MeshShape& src, const CopyRemap&) { dst = src; }
};

}  // namespace talon
