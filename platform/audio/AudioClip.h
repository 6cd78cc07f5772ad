#pragma once

#include "platform/core/FieldCodec.h"

#include <string>

namespace talon {

/// A named sound. The headless runtime holds no audio data: a clip is its name and its length,
/// which decides how long a source plays it.
class AudioClip {
public:
    /// `lengthSeconds` > 0; throws std::invalid_argument otherwise.
    AudioClip(std::string name, float lengthSeconds);

    const std::string& name() const { return name_; }
    /// Seconds at normal speed.
    float length() const { return length_; }

private:
    std::string name_;
    float length_;
};

/// Clip fields read a clip name from content (`sounds.json`).
template <>
struct AssetKind<AudioClip> {
    static constexpr const char* name = "clip";
    static std::string nameOf(const AudioClip& clip) { return clip.name(); }
};

}  // namespace talon
