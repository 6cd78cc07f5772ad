#pragma once

#include "platform/core/Component.h"

namespace talon {

/// The ears of the scene (registered as "AudioListener", usually on the main camera) and the
/// global audio controls, which belong to the type and hold for every source. Both reset at the
/// start of every run. The trace records each change of the volume.
class AudioListener : public Component {
public:
    static void Register();

    /// Master volume, 0..1; 1 at start.
    static float volume();
    /// Sets the master volume, clamped to 0..1; records `volume` {"value"} when it changes. NaN
    /// is refused with a log line and the volume stays.
    static void setVolume(float value);

    /// While paused no source advances (playing sources stay playing); false at start.
    static bool pause();
    static void setPause(bool paused);
};

}  // namespace talon
