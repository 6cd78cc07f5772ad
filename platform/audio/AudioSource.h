#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

#include <cstdint>
#include <memory>

namespace talon {

/// Plays sounds on its object (registered as "AudioSource"). The runtime is headless: playing
/// is bookkeeping of time, and every play and stop is a `sound` trace record
/// {"object": PATH, "clip": NAME, "action": "play" | "one_shot" | "stop"}.
///
/// `Play()` starts `clip` from 0. It then plays for the clip's length in scaled game time,
/// counted from the frame after the call (so the frame of the call does not eat into it), or
/// until stopped when `loop` is set. Time stands while AudioListener::pause() is set. A source
/// that is disabled, or whose object goes inactive, stops, as engines do. Calls on a source
/// that is not active and enabled, or without a clip, do nothing and record nothing.
///
/// How loud a host plays it: `volume`, times the distance and speed fades below, times the
/// player's music or effects volume, times the global volume.
class AudioSource : public Behaviour {
public:
    static void Register();

    /// The clip `Play()` plays; content names it (`sounds.json`).
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    /// 0..1; content outside that range is an error.
    float volume = 1;
    /// Whether `clip` starts each time the source becomes active and enabled.
    bool playOnAwake = true;
    /// Silences the source; it keeps playing (and counting time).
    bool mute = false;
    /// Music rather than an effect: the player's music volume scales it, not the effects one.
    bool music = false;
    /// Metres from the listener beyond which it is not heard; it fades from half that distance
    /// out. 0: heard the same everywhere.
    float maxDistance = 0;
    /// Metres a second its object must move for it to play at full volume; slower, it is
    /// quieter in proportion (wind rising with the bird's speed). 0: speed does not matter.
    float fullVolumeSpeed = 0;

    /// Starts `clip` from its beginning (again, when it already plays); records "play".
    void Play();
    /// Plays `oneShot` once over whatever plays, without changing `isPlaying` or `time`;
    /// records "one_shot". `volumeScale` is its loudness relative to `volume` (nothing to
    /// scale in the headless runtime). A null clip writes a log line.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    /// Stops `clip`; records "stop" when it was playing.
    void Stop();

    /// `clip` is playing (started by Play and not yet at its end, or looping).
    bool isPlaying() const { return playing_; }
    /// Seconds into `clip`; 0 when stopped.
    float time() const { return static_cast<float>(time_); }
    /// Moves the playhead, clamped to 0..clip length.
    void setTime(float seconds);

    void OnActivated() override;
    void OnDeactivated() override;
    void OnFrame() override;

private:
    void record(const AudioClip& played, const char* action) const;

    bool playing_ = false;
    double time_ = 0;
    /// Frame of the last Play: that frame's time does not count.
    std::uint64_t startFrame_ = 0;
};

}  // namespace talon
