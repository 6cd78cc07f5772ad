/*
 * Wraps a LegacyAnimation, which holds the playing clip and its time, as a component. The clip
 * list is kept twice, as clips_ for reading back and inside playback_ for playing, and setClips
 * replaces both together. Activation may start the default clip, and OnFrame then moves it on.
 */
#include "platform/anim/Animation.h"

#include "platform/core/Clock.h"
#include "platform/core/TypeRegistry.h"

#include <utility>

namespace talon {

void Animation::Register() {
    // "clips" is set through setClips, so content gets the same duplicate check as code; setting
    // "playing" starts that clip from its beginning.
    TypeRegistry::instance()
        .add<Animation>("Animation")
        .property<std::vector<AnimationClip>>(
            "clips", [](const Animation& a) { return a.clips(); },
            [](Animation& a, const std::vector<AnimationClip>& clips) { a.setClips(clips); })
        .field("playAutomatically", &Animation::playAutomatically)
        .field("clip", &Animation::clip)
        .property<std::string>(
            "playing", [](const Animation& a) { return a.currentClip(); }, [](Animation& a, const std::string& name) { a.Play(name); },
            FieldInfo::Role::State)
        .handler("Play", static_cast<void (Animation::*)(const std::string&)>(&Animation::Play))
        .handler("Stop", &Animation::Stop);
}

void Animation::setClips(std::vector<AnimationClip> clips) {
    // Built aside and moved in at the end, so a throw midway leaves the old clips and playback
    // running.
    LegacyAnimation playback;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (playback.hasClip(clips[i].name))
            throw FieldError("a second clip named \"" + clips[i].name + "\"", "/" + std::to_string(i) + "/name");
        playback.addClip(clips[i].name, clips[i].length, clips[i].loop);
    }
    clips_ = std::move(clips);
    playback_ = std::move(playback);
}

void Animation::Play() { Play(clip); }

void Animation::Play(const std::string& name) { playback_.play(name); }

void Animation::Stop() { playback_.stop(); }

void Animation::OnActivated() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::OnFrame() { playback_.update(Time::deltaTime()); }

}  // namespace talon
