/*
 * Draws a random clip from a list and plays it, treating an empty list as silence: pick returns
 * null, playOnce passes that on as false, and reportEmpty leaves the log line.
 */
#include "player/SoundList.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

#include <string>

namespace talon::SoundList {

std::shared_ptr<AudioClip> pick(const Clips& clips) {
    if (clips.empty()) return nullptr;
    // The empty check above has to come first, because a list of size 0 has no valid index to
    // draw.
    return clips[static_cast<std::size_t>(Random::range(0, static_cast<int>(clips.size())))];
}

bool playOnce(AudioSource* source, const Clips& clips) {
    if (!source) return false;
    std::shared_ptr<AudioClip> clip = pick(clips);
    if (!clip) return false;
    source->PlayOneShot(clip);
    return true;
}

void reportEmpty(const Component& owner, bool flagOn, std::string_view flag, const Clips& clips, std::string_view list) {
    if (!flagOn || !clips.empty()) return;
    const std::string when = flag.empty() ? "" : " while " + std::string(flag) + " is on";
    Log::error(owner.typeName() + " on " + owner.object().path() + ": " + std::string(list) + " holds no clip" + when +
               "; that sound is left out");
}

}  // namespace talon::SoundList
