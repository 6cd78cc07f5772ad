/*
 * Converts colours between their JSON array form and the struct, rejecting bad channels with the
 * index at fault.
 */
#include "platform/ui/Color.h"

#include "platform/core/Excerpt.h"
#include "platform/core/Json.h"

namespace talon {

void FieldCodec<Color>::read(Color& out, const Json& j, ReadContext&) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        throw FieldError("expected a colour [r, g, b] or [r, g, b, a], got " + jsonTypeName(j));
    // Alpha keeps its 1 when only three channels are given: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        std::string at = "/" + std::to_string(i);
        if (!j[i].is_number()) throw FieldError("expected a number 0..1, got " + jsonTypeName(j[i]), at);
        v[i] = j[i].get<float>();
        // Written as a negated range test so that a NaN, which fails every comparison, is rejected
        // too.
        if (!(v[i] >= 0 && v[i] <= 1)) throw FieldError("expected a number 0..1, got " + excerptOf(j[i]), at);
    }
    out = {v[0], v[1], v[2], v[3]};
}

void FieldCodec<Color>::write(const Color& v, Json& out) { out = Json::array({v.r, v.g, v.b, v.a}); }

}  // namespace talon
