#pragma once

#include "platform/core/FieldCodec.h"

#include <string>

namespace talon {

/// One clip of a legacy Animation, as a designer lists it.
struct AnimationClip {
    std::string name;
    /// Seconds at normal speed; > 0.
    float length = 1;
    bool loop = false;
    bool operator==(const AnimationClip&) const = default;
};

/// Content form: {"name": "Bite", "length": 0.5, "loop": false}; `loop` may be left out
/// (false). Unknown keys, a missing name or length, or a length that is not above 0 are errors.
template <>
struct FieldCodec<AnimationClip> {
    static void read(AnimationClip& out, const Json& j, ReadContext& ctx);
    static void write(const AnimationClip& v, Json& out);
    static void copy(AnimationClip& dst, const AnimationClip& src, const CopyRemap&) { dst = src; }
};

}  // namespace talon
