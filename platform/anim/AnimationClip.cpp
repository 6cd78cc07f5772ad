/*
 * Reads and writes one clip as JSON, checking each member before it is converted.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/core/Excerpt.h"
#include "platform/core/Json.h"

#include <cmath>

namespace talon {

void FieldCodec<AnimationClip>::read(AnimationClip& out, const Json& j, ReadContext&) {
    if (!j.is_object()) throw FieldError("expected a clip {\"name\", \"length\", \"loop\"}, got " + jsonTypeName(j));
    // Unknown keys are refused first, so a misspelt "lop" is reported instead of leaving loop
    // silently false.
    for (const auto& [key, value] : j.items())
        if (key != "name" && key != "length" && key != "loop")
            throw FieldError("unknown key of a clip (expected one of: name, length, loop)", "/" + key);
    AnimationClip clip;
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        throw FieldError("expected a clip name (a text that is not empty)", "/name");
    clip.name = j["name"].get<std::string>();
    if (!j.contains("length") || !j["length"].is_number()) throw FieldError("expected a length in seconds above 0", "/length");
    clip.length = j["length"].get<float>();
    // Tested after the conversion to float: 1e39 is a valid JSON number but becomes infinite here.
    // The negated comparison would also catch a NaN, which compares false with 0.
    if (!(clip.length > 0) || !std::isfinite(clip.length))
        throw FieldError("expected a length in seconds above 0, got " + excerptOf(j["length"]), "/length");
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) throw FieldError("expected a boolean, got " + jsonTypeName(j["loop"]), "/loop");
        clip.loop = j["loop"].get<bool>();
    }
    // Assigned last, so out is unchanged when a check above throws.
    out = std::move(clip);
}

void FieldCodec<AnimationClip>::write(const AnimationClip& v, Json& out) {
    out = {{"name", v.name}, {"length", v.length}, {"loop", v.loop}};
}

}  // namespace talon
