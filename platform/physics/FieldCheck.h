#pragma once

// Checks of the values set on physics components; for the physics sources only. Each throws
// std::invalid_argument naming the field, what it expects and what came, before anything changes.

#include "platform/physics/PhysicsText.h"

#include <cmath>
#include <glm/vec3.hpp>
#include <stdexcept>
#include <string>

namespace talon {

inline void requireFinite(glm::vec3 v, const char* field, const char* unit) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        throw std::invalid_argument(std::string(field) + ": expected finite " + unit + ", got " + text(v));
}

inline void requireNonNegative(glm::vec3 v, const char* field, const char* unit) {
    requireFinite(v, field, unit);
    if (v.x < 0 || v.y < 0 || v.z < 0) throw std::invalid_argument(std::string(field) + ": expected " + unit + " >= 0, got " + text(v));
}

inline void requireNonNegative(float v, const char* field, const char* unit) {
    if (!std::isfinite(v) || v < 0) throw std::invalid_argument(std::string(field) + ": expected finite " + unit + " >= 0, got " + text(v));
}

inline void requirePositive(float v, const char* field, const char* unit) {
    if (!std::isfinite(v) || v <= 0) throw std::invalid_argument(std::string(field) + ": expected finite " + unit + " > 0, got " + text(v));
}

}  // namespace talon
