#pragma once

// Values written into the physics error messages; for the physics sources only.

#include "platform/physics/BodyId.h"

#include <glm/vec3.hpp>
#include <sstream>
#include <string>

namespace talon {

inline std::string text(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

inline std::string text(glm::vec3 v) {
    std::ostringstream out;
    out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return out.str();
}

inline std::string text(BodyId id) { return "body " + std::to_string(id.index) + ':' + std::to_string(id.generation); }

}  // namespace talon
