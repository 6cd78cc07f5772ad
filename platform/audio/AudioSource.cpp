/*
 * Keeps the playback clock of a sound source and traces its plays and stops; no audio is produced
 * here. Play starts the clock, OnFrame advances it by scaled frame time, and Stop or the end of a
 * non-looping clip resets it. The activation hooks go through the same Play and Stop, so automatic
 * starts and stops are traced like manual ones. One-shots leave the clock alone and only write a
 * record.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace talon {

void AudioSource::Register() {
    TypeRegistry::instance()
        .add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .property<float>(
            "volume", [](const AudioSource& s) { return s.volume; },
            [](AudioSource& s, const float& v) {
                // Written as a negated range test so that NaN, which fails every comparison, is
                // refused too; the distance and speed setters below do the same.
                if (!(v >= 0 && v <= 1)) throw FieldError("expected a volume 0..1, got " + std::to_string(v));
                s.volume = v;
            })
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("music", &AudioSource::music)
        .property<float>(
            "maxDistance", [](const AudioSource& s) { return s.maxDistance; },
            [](AudioSource& s, const float& v) {
                if (!(v >= 0)) throw FieldError("expected a distance of at least 0 m, got " + std::to_string(v));
                s.maxDistance = v;
            })
        .property<float>(
            "fullVolumeSpeed", [](const AudioSource& s) { return s.fullVolumeSpeed; },
            [](AudioSource& s, const float& v) {
                if (!(v >= 0)) throw FieldError("expected a speed of at least 0 m/s, got " + std::to_string(v));
                s.fullVolumeSpeed = v;
            })
        .property<float>(
            "time", [](const AudioSource& s) { return s.time(); }, [](AudioSource& s, const float& t) { s.setTime(t); },
            FieldInfo::Role::State)
        .property<bool>(
            "isPlaying", [](const AudioSource& s) { return s.isPlaying(); },
            [](AudioSource&, const bool&) { throw FieldError("isPlaying is read-only: call Play or Stop"); }, FieldInfo::Role::State)
        .handler("Play", &AudioSource::Play)
        .handler("Stop", &AudioSource::Stop);
}

void AudioSource::record(const AudioClip& played, const char* action) const {
    Trace::record("sound", {{"object", object().path()}, {"clip", played.name()}, {"action", action}});
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0;
    startFrame_ = Time::frameCount();
    record(*clip, "play");
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float) {
    if (!oneShot) {
        Log::error("AudioSource on " + object().path() + ": PlayOneShot: expected a clip, got none");
        return;
    }
    // Tested after the null check, so a missing clip is logged even on an inactive source.
    if (!isActiveAndEnabled()) return;
    record(*oneShot, "one_shot");
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    time_ = 0;
    // The record names the clip held now, which may have been replaced since Play; if it was
    // cleared, playback still ends but nothing is recorded.
    if (clip) record(*clip, "stop");
}

void AudioSource::setTime(float seconds) {
    float length = clip ? clip->length() : 0.0f;
    // NaN is caught first because std::clamp would pass it through. Without a clip the range is
    // 0..0. Play rewinds to 0, so a seek has to come after it.
    time_ = std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, length);
}

void AudioSource::OnActivated() {
    if (playOnAwake) Play();
}

void AudioSource::OnDeactivated() { Stop(); }

void AudioSource::OnFrame() {
    if (!playing_ || AudioListener::pause() || Time::frameCount() == startFrame_) return;
    if (!clip) {
        playing_ = false;
        time_ = 0;
        return;
    }
    time_ += Time::deltaTime();
    double length = clip->length();
    if (time_ < length) return;
    if (loop) {
        // Keeps the overshoot so loops don't drift: with a 2 s clip, 1.9 s plus a 0.3 s frame
        // gives 2.2, which wraps to 0.2.
        time_ = std::fmod(time_, length);
    } else {
        // A clip that runs out ends without a "stop" record; only Stop writes one.
        playing_ = false;
        time_ = 0;
    }
}

}  // namespace talon
