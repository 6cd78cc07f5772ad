/*
 * Converts shapes to and from their content names. Reading compares the text with meshShapeName
 * for the entries of kShapes, so one switch defines the names for both directions.
 */
#include "platform/render/MeshShape.h"

#include "platform/core/Json.h"

#include <array>

namespace talon {
namespace {

// A shape left out of this list can still be written by name, but reading that name back throws.
constexpr std::array kShapes{MeshShape::Box, MeshShape::Sphere, MeshShape::Capsule, MeshShape::Plane, MeshShape::Model};

}  // namespace

const char* meshShapeName(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box: return "box";
        case MeshShape::Sphere: return "sphere";
        case MeshShape::Capsule: return "capsule";
        case MeshShape::Plane: return "plane";
        case MeshShape::Model: return "model";
    }
    // Reached only by a value that is none of the enumerators, such as a cast integer.
    return "box";
}

void FieldCodec<MeshShape>::read(MeshShape& out, const Json& j, ReadContext&) {
    const char* expected = "expected a shape (box, sphere, capsule, plane or model)";
    if (!j.is_string()) throw FieldError(std::string(expected) + ", got " + jsonTypeName(j));
    for (MeshShape shape : kShapes)
        if (j.get<std::string>() == meshShapeName(shape)) {
            out = shape;
            return;
        }
    throw FieldError(std::string(expected) + ", got \"" + j.get<std::string>() + "\"");
}

}  // namespace talon
