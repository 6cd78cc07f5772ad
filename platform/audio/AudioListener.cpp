/*
 * Holds the master volume and the pause flag as globals shared by every listener, so the
 * registered properties ignore the instance they are given.
 */
#include "platform/audio/AudioListener.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/RunReset.h"
#include "platform/core/Trace.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace talon {
namespace {

float masterVolume = 1;
bool paused = false;
// Must restore the same values as the initialisers above, or a later run would start differently
// from the first.
RunReset resetGlobals([] {
    masterVolume = 1;
    paused = false;
});

}  // namespace

void AudioListener::Register() {
    TypeRegistry::instance()
        .add<AudioListener>("AudioListener")
        .property<float>(
            "volume", [](const AudioListener&) { return volume(); }, [](AudioListener&, const float& v) { setVolume(v); },
            FieldInfo::Role::State)
        .property<bool>(
            "pause", [](const AudioListener&) { return pause(); }, [](AudioListener&, const bool& p) { setPause(p); },
            FieldInfo::Role::State);
}

float AudioListener::volume() { return masterVolume; }

void AudioListener::setVolume(float value) {
    // Tested first because std::clamp would let NaN through to be stored.
    if (std::isnan(value)) {
        Log::error("AudioListener: volume: expected a number 0..1, got NaN; kept " + std::to_string(masterVolume));
        return;
    }
    value = std::clamp(value, 0.0f, 1.0f);
    // Compared after clamping, so asking for 1.5 while the volume is 1 records nothing.
    if (value == masterVolume) return;
    masterVolume = value;
    Trace::record("volume", {{"value", value}});
}

bool AudioListener::pause() { return paused; }

void AudioListener::setPause(bool p) { paused = p; }

}  // namespace talon
