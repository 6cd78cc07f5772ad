#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/anim/LegacyAnimation.h"
#include "platform/core/Behaviour.h"

#include <string>
#include <string_view>
#include <vector>

namespace talon {

/// Legacy clip playback on its object (registered as "Animation"): named clips, at most one
/// playing, advanced every frame by the scaled frame time. A looping clip plays until stopped
/// or replaced; another stops by itself at its end.
///
/// With `playAutomatically`, the default `clip` starts each time the component becomes active
/// and enabled. A disabled Animation holds its clip where it is.
class Animation : public Behaviour {
public:
    static void Register();

    /// Whether `clip` starts when the component becomes active and enabled.
    bool playAutomatically = true;
    /// Name of the default clip, played by `Play()` and automatically; "" for none.
    std::string clip;

    const std::vector<AnimationClip>& clips() const { return clips_; }
    /// Replaces the clip list, stopping what played. Throws FieldError (pointing at the name)
    /// when two clips share a name, AnimError for a length not above 0; then nothing changes.
    void setClips(std::vector<AnimationClip> clips);

    /// Plays the default clip from its start; a log line when it names no clip.
    void Play();
    /// Plays a clip from its start, replacing what played; an unknown name writes a log line
    /// and changes nothing.
    void Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return playback_.isPlaying(); }
    bool isPlaying(std::string_view name) const { return playback_.isPlaying(name); }
    /// The playing clip's name; "" when none plays.
    const std::string& currentClip() const { return playback_.currentClip(); }
    /// Seconds into the playing clip.
    float time() const { return playback_.time(); }

    void OnActivated() override;
    void OnFrame() override;

private:
    std::vector<AnimationClip> clips_;
    LegacyAnimation playback_;
};

}  // namespace talon
