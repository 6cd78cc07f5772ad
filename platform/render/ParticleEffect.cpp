/*
 * Ties ParticleEffect to content: Register names its fields for the type registry, and the codec
 * turns a style's text into the enum. Reading and writing both go through particleStyleName, so
 * they agree on the spelling.
 */
#include "platform/render/ParticleEffect.h"

#include "platform/core/Json.h"
#include "platform/core/TypeRegistry.h"

#include <array>

namespace talon {
namespace {

// The styles that read tries; one left out here is refused in content even if particleStyleName
// has a name for it.
constexpr std::array kStyles{ParticleStyle::Sparks, ParticleStyle::Puff, ParticleStyle::Drops, ParticleStyle::Sparkle,
                             ParticleStyle::Streaks};

}  // namespace

const char* particleStyleName(ParticleStyle style) {
    switch (style) {
        case ParticleStyle::Sparks: return "sparks";
        case ParticleStyle::Puff: return "puff";
        case ParticleStyle::Drops: return "drops";
        case ParticleStyle::Sparkle: return "sparkle";
        case ParticleStyle::Streaks: return "streaks";
    }
    return "sparks";
}

// Matching is exact, so "Sparks" is refused; out is assigned only on a match and keeps its value
// when FieldError is thrown.
void FieldCodec<ParticleStyle>::read(ParticleStyle& out, const Json& j, ReadContext&) {
    const char* expected = "expected a particle style (sparks, puff, drops, sparkle or streaks)";
    if (!j.is_string()) throw FieldError(std::string(expected) + ", got " + jsonTypeName(j));
    for (ParticleStyle style : kStyles)
        if (j.get<std::string>() == particleStyleName(style)) {
            out = style;
            return;
        }
    throw FieldError(std::string(expected) + ", got \"" + j.get<std::string>() + "\"");
}

void ParticleEffect::Register() {
    TypeRegistry::instance()
        .add<ParticleEffect>("ParticleEffect")
        .field("style", &ParticleEffect::style)
        .field("color", &ParticleEffect::color)
        .field("count", &ParticleEffect::count)
        .field("size", &ParticleEffect::size)
        .field("spread", &ParticleEffect::spread)
        .field("lifetime", &ParticleEffect::lifetime)
        .field("loop", &ParticleEffect::loop);
}

}  // namespace talon
