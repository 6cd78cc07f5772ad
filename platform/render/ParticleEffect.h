#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/ui/Color.h"

namespace talon {

/// How the particles of an effect move and look.
enum class ParticleStyle {
    Sparks,  ///< "sparks": bright flecks flung out from the centre, falling as they fade
    Puff,  ///< "puff": soft round clouds spreading and rising slowly (dust)
    Drops,  ///< "drops": round drops thrown up and out, falling fast (blood)
    Sparkle,  ///< "sparkle": twinkling stars rising around the object
    Streaks,  ///< "streaks": thin lines rushing past along the object's -z (speed lines)
};

/// The content name of a style: "sparks", "puff", "drops", "sparkle", "streaks".
const char* particleStyleName(ParticleStyle style);

template <>
struct FieldCodec<ParticleStyle> {
    static void read(ParticleStyle& out, const Json& j, ReadContext& ctx);
    static void write(const ParticleStyle& v, Json& out) { FieldCodec<std::string>::write(particleStyleName(v), out); }
    static void copy(ParticleStyle& dst, const ParticleStyle& src, const CopyRemap&) { dst = src; }
};

/// Small camera-facing particles that fade out (registered as "ParticleEffect"): data that a
/// window draws from the moment its object is shown, and nothing in the headless runtime. Each
/// particle's path follows from the effect's age alone, so the effect looks the same however
/// the frames fall.
class ParticleEffect : public Component {
public:
    static void Register();

    ParticleStyle style = ParticleStyle::Sparks;
    /// Colour at birth; the alpha fades to 0 over a particle's life.
    Color color;
    /// Particles alive at once; drawn as at least 1 and at most 256.
    int count = 16;
    /// Metres across one particle, scaled by the object's largest scale.
    float size = 0.15f;
    /// Metres a particle travels from the centre over its life, scaled likewise.
    float spread = 1;
    /// Seconds of game time a particle lives.
    float lifetime = 0.6f;
    /// New particles keep coming while the object is shown; otherwise one burst.
    bool loop = false;
};

}  // namespace talon
