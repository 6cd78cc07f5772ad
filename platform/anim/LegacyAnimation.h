#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace talon {

/// Legacy clip playback: a set of named clips, at most one playing at a time, no state machine.
/// A looping clip plays until stopped or replaced; a non-looping one stops by itself at its end.
class LegacyAnimation {
public:
    /// Adds a clip of `lengthSeconds` (> 0). Throws AnimError for a non-positive or non-finite
    /// length or a name already added.
    void addClip(std::string name, float lengthSeconds, bool loop);
    bool hasClip(std::string_view name) const;

    /// Starts the clip from its beginning, replacing whatever played. Returns false, with a log
    /// line, when there is no clip of that name; then nothing changes.
    bool play(std::string_view name);
    void stop();
    /// Advances the playing clip by `dt` seconds of scaled game time (negative counts as 0).
    void update(float dt);

    bool isPlaying() const { return playing_ != kNone; }
    bool isPlaying(std::string_view name) const;
    /// Name of the playing clip; empty when none plays.
    const std::string& currentClip() const;
    /// Seconds into the playing clip (within 0..length); 0 when none plays.
    float time() const { return time_; }

private:
    struct Clip {
        std::string name;
        float length;
        bool loop;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::vector<Clip> clips_;
    std::size_t playing_ = kNone;
    float time_ = 0.0f;
};

}  // namespace talon
