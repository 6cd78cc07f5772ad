/*
 * Keeps a list of named clips and a playhead for at most one of them, held as an index into that
 * list. Starting a clip sets the index and rewinds, each update moves the playhead, and reaching
 * the end either wraps it or clears the index.
 */
#include "platform/anim/LegacyAnimation.h"

#include "platform/anim/AnimError.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace talon {

void LegacyAnimation::addClip(std::string name, float lengthSeconds, bool loop) {
    // The negated comparison also refuses NaN, which compares false with everything.
    if (!(lengthSeconds > 0.0f) || !std::isfinite(lengthSeconds)) {
        throw AnimError("legacy clip \"" + name + "\": expected a length in seconds above 0, got " + std::to_string(lengthSeconds));
    }
    if (hasClip(name)) throw AnimError("legacy clip \"" + name + "\": added twice");
    clips_.push_back({std::move(name), lengthSeconds, loop});
}

bool LegacyAnimation::hasClip(std::string_view name) const {
    return std::any_of(clips_.begin(), clips_.end(), [name](const Clip& clip) { return clip.name == name; });
}

bool LegacyAnimation::play(std::string_view name) {
    auto it = std::find_if(clips_.begin(), clips_.end(), [name](const Clip& clip) { return clip.name == name; });
    if (it == clips_.end()) {
        Log::error("Animation: play: no clip \"" + std::string(name) + "\"");
        return false;
    }
    playing_ = static_cast<std::size_t>(it - clips_.begin());
    time_ = 0.0f;
    return true;
}

void LegacyAnimation::stop() {
    playing_ = kNone;
    time_ = 0.0f;
}

void LegacyAnimation::update(float dt) {
    if (!isPlaying() || !(dt > 0.0f)) return;
    const Clip& clip = clips_[playing_];
    time_ += dt;
    if (time_ < clip.length) return;
    // The remainder keeps the overshoot: with a length of 1.0, a playhead at 0.9 and a dt of 0.25
    // give 1.15, which wraps to 0.15. A dt spanning several loops wraps in one step.
    if (clip.loop)
        time_ = std::fmod(time_, clip.length);
    else
        stop();
}

bool LegacyAnimation::isPlaying(std::string_view name) const { return isPlaying() && clips_[playing_].name == name; }

const std::string& LegacyAnimation::currentClip() const {
    static const std::string none;
    return isPlaying() ? clips_[playing_].name : none;
}

}  // namespace talon
