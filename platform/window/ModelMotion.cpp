/*
 * Chooses and times the clip for each drawn object, then blends it into a pose. pose first
 * measures the speed of the object that owns the Animator or NpcAi, then picks a clip by animator
 * state, creature state or plain idling, and lastly mixes the previous clip, the current one and
 * the glide. What must survive between frames sits in a State per object, while pose_ is shared,
 * so a returned pose has to be used before the next call. beginFrame sets the clock beforehand and
 * endFrame prunes the states afterwards.
 */
#include "platform/window/ModelMotion.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/packages/NavAgent.h"
#include "platform/packages/NpcAi.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace talon {
namespace {

// Metres per second below which a creature stands.
constexpr float kStanding = 0.15f;
// Seconds a dying creature takes to fall onto its side.
constexpr float kFallSeconds = 0.5f;
// The soaring cycle of level flight: beats for a while, then glides.
constexpr double kSoarPeriod = 6.0;
constexpr double kSoarBeats = 3.5;

// Starts at the object itself and climbs, so the nearest component wins. `owner` is left untouched
// when there is none.
template <class T>
T* findUp(const SceneObject& object, const SceneObject** owner) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (T* c = o->getComponent<T>()) {
            if (owner) *owner = o;
            return c;
        }
    return nullptr;
}

bool carriedByPlayer(const SceneObject& root) {
    for (const SceneObject* o = root.parent(); o; o = o->parent())
        if (o->compareTag("Player")) return true;
    return false;
}

float fraction(float x) { return x - std::floor(x); }

const ModelClip* firstOf(const ModelData& model, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (const ModelClip* c = model.clip(n)) return c;
    return nullptr;
}

// Where the object is drawn when it lies on its side (`roll` 0..1 of a quarter turn about its
// length), its body moved to `centreY` metres above its parent's origin.
glm::mat4 rolled(const SceneObject& object, float roll, float centreY) {
    const glm::mat4 parent = object.parent() ? object.parent()->localToWorld() : glm::mat4(1.0f);
    glm::vec3 at = object.localPosition();
    at.y = centreY;
    // Read from right to left: scale, own rotation, roll, move, parent. The roll therefore turns
    // about the parent's z axis; 0.5 is 45 degrees.
    return parent * glm::translate(glm::mat4(1.0f), at) * glm::rotate(glm::mat4(1.0f), roll * 1.5707963f, glm::vec3(0, 0, 1)) *
        glm::mat4_cast(object.localRotation()) * glm::scale(glm::mat4(1.0f), object.localScale());
}

}  // namespace

void ModelMotion::beginFrame(double time) { time_ = time; }

void ModelMotion::endFrame() {
    for (auto it = states_.begin(); it != states_.end();) {
        // `seen` is set by pose and cleared here for the next frame. The second test drops a state
        // whose object is no longer the one at that address.
        if (it->second.seen && it->second.object.get() == it->first) {
            it->second.seen = false;
            ++it;
        } else {
            it = states_.erase(it);
        }
    }
}

void ModelMotion::play(State& s, const ModelClip* clip, float time) {
    // On a change the old clip stays frozen at its last time as the source of the fade, and the
    // cycle restarts. With no clip before it there is nothing to fade from, hence -1.
    if (clip != s.current.clip) {
        s.previous = s.current;
        s.current.clip = clip;
        s.fadeStart = s.previous.clip ? time_ : -1;
        s.phase = 0;
    }
    s.current.time = time;
}

const std::vector<glm::mat4>& ModelMotion::pose(const SceneObject& object, const std::string& name, const ModelData& model, float halfWidth,
                                                glm::mat4& placement) {
    State& s = states_[&object];
    // A new object may get the address of a destroyed one; it must not inherit that one's speed or
    // death time.
    if (s.object.get() != &object) s = State{};
    s.object = const_cast<SceneObject*>(&object);
    s.seen = true;
    placement = object.localToWorld();

    const SceneObject* root = &object;
    const Animator* animator = findUp<Animator>(object, &root);
    const NpcAi* creature = animator ? nullptr : findUp<NpcAi>(object, &root);
    if (!animator && !creature) root = &object;

    const float dt = s.lastTime < 0 ? 0.0f : static_cast<float>(std::max(0.0, time_ - s.lastTime));
    const glm::vec3 position = root->position();
    if (dt > 0) {
        const glm::vec3 moved = position - s.lastPosition;
        const float raw = glm::length(glm::vec2(moved.x, moved.z)) / dt;
        // Smooths out jerky steps: with dt 0.05, k is 0.4, so a jump from 0 to 5 m/s first reads
        // as 2. Steps of 0.125 s or longer take the raw value.
        const float k = std::min(1.0f, dt * 8.0f);
        s.speed += (raw - s.speed) * k;
        s.climb += (moved.y / dt - s.climb) * k;
    }
    if (dt > 0 || s.lastTime < 0) {
        s.lastPosition = position;
        s.lastTime = time_;
    }
    const auto advance = [&](const ModelClip* clip, float rate) {
        // The phase is a share of the clip, so a change of rate never makes the cycle jump. A 2 s
        // clip at rate 1.5 gains 0.075 in 0.1 s.
        if (clip && clip->length > 0) s.phase = fraction(s.phase + dt * rate / clip->length);
        return clip ? s.phase * clip->length : 0.0f;
    };

    if (animator) {
        const std::string& wanted = animator->currentClipName(0);
        const ModelClip* clip = model.clip(wanted);
        if (!clip && !wanted.empty() && missingClips_.emplace(name, wanted).second)
            Log::info("Model \"" + name + "\" has no clip \"" + wanted + "\": drawn in its rest pose");
        float t = 0;
        if (clip && clip->name == "Fly") {
            // At 4 m/s the wings beat at 1.3 times the clip's pace, or 1.625 times when climbing
            // faster than 0.5 m/s.
            const float rate = std::clamp(0.8f + s.speed / 8.0f, 0.8f, 1.6f) * (s.climb > 0.5f ? 1.25f : 1.0f);
            const ModelClip* previous = s.current.clip;
            if (previous != clip) play(s, clip, 0);
            t = advance(clip, rate);
            const bool level = s.climb < 0.2f && s.speed > 2.5f;
            const bool soaring = level && std::fmod(time_, kSoarPeriod) > kSoarBeats;
            s.glide += ((soaring ? 1.0f : 0.0f) - s.glide) * std::min(1.0f, dt * 2.0f);
        } else if (clip) {
            const float n = animator->normalizedTime(0);
            // Exactly 1 is kept so that a finished clip holds its last frame; fraction(1) would
            // throw it back to the start. 2.25 wraps to 0.25.
            t = (n <= 1 ? n : fraction(n)) * clip->length;
            s.glide = 0;
        }
        play(s, clip, t);
    } else if (creature) {
        const bool carried = carriedByPlayer(*root);
        const bool dead = creature->isDead() || root->compareTag("Dead") || carried;
        if (dead) {
            // Taken once, at the first frame drawn dead, so the fall and the clip run from there.
            if (s.diedAt < 0) s.diedAt = time_;
            const float since = static_cast<float>(time_ - s.diedAt);
            const ModelClip* clip = model.clip("Dead");
            play(s, clip, clip ? std::min(since, clip->length) : 0);
            const glm::vec3 scale = object.localScale();
            const float side = halfWidth * scale.x;  // half its height once on its side
            if (carried) {
                placement = rolled(object, 1, -side);
            } else {
                const float roll = std::clamp(since / kFallSeconds, 0.0f, 1.0f);
                const float standing = object.localPosition().y;
                // Feet level plus the half width: standing at 0.5 with scale 1 and half width 0.2,
                // it lies at 0.2. Squaring the roll makes the fall speed up: after 0.25 s the
                // centre is at 0.425 and the tilt 22.5 degrees.
                const float lying = standing - scale.y * 0.5f + side;
                placement = rolled(object, roll * roll, standing + (lying - standing) * roll * roll);
            }
        } else {
            s.diedAt = -1;
            const NavAgent* agent = root->getComponent<NavAgent>();
            const bool flying = agent && agent->enabled() && agent->baseOffset > 0.5f;
            if (flying && model.clip("Fly")) {
                const ModelClip* clip = model.clip("Fly");
                // The first call registers a change of clip, which resets the phase; only then may
                // advance move the phase on, and the second call stores the new time. The cycles
                // below follow the same order.
                play(s, clip, s.current.clip == clip ? s.current.time : 0);
                play(s, clip, advance(clip, 1.0f + s.speed / 4.0f));
            } else if (s.speed < kStanding) {
                const ModelClip* clip = model.clip("Idle");
                play(s, clip, s.current.clip == clip ? s.current.time : 0);
                play(s, clip, advance(clip, 1.0f));
            } else {
                // The switch lies midway: walking at 2 and running at 6, it runs above 4 m/s.
                const bool running = s.speed > 0.5f * (creature->walkSpeed + creature->runSpeed);
                const ModelClip* clip = running ? firstOf(model, {"Run", "Walk", "Idle"}) : firstOf(model, {"Walk", "Idle"});
                // The floor keeps the division below from blowing up on a creature whose set speed
                // is 0.
                const float reference = std::max(0.1f, running ? creature->runSpeed : creature->walkSpeed);
                play(s, clip, s.current.clip == clip ? s.current.time : 0);
                play(s, clip, advance(clip, clip && clip->name != "Idle" ? s.speed / reference : 1.0f));
            }
        }
    } else {
        const ModelClip* clip = model.clip("Idle");
        play(s, clip, s.current.clip == clip ? s.current.time : 0);
        play(s, clip, advance(clip, 1.0f));
    }

    pose_.reset(model);
    const float fade = s.fadeStart < 0 ? 1.0f : static_cast<float>((time_ - s.fadeStart) / kFadeSeconds);
    // The old clip goes in at full weight and the new one over it by `fade`, so 0.06 s after a
    // change the new one weighs 0.4. The glide comes last, over both.
    if (fade < 1 && s.previous.clip) pose_.blend(model, *s.previous.clip, s.previous.time, 1);
    if (s.current.clip) pose_.blend(model, *s.current.clip, s.current.time, std::clamp(fade, 0.0f, 1.0f));
    if (s.glide > 0.01f)
        if (const ModelClip* glide = model.clip("Glide"))
            pose_.blend(model, *glide, fraction(static_cast<float>(time_ / glide->length)) * glide->length, s.glide);
    return pose_.finish(model);
}

}  // namespace talon
