#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Model.h"

#include <glm/mat4x4.hpp>

#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace talon {

/// How each drawn model moves, read from the game and never written to it:
///
/// - A model under an `Animator` (the bird) plays the clip of the animator's current state at the
///   state's normalized time, cross-faded from the clip before over kFadeSeconds. In "Fly" the
///   wing beat follows the flight speed and, in level or sinking flight, the bird soars ("Glide").
/// - A model of a creature (under an NpcAi) walks, runs or idles by the speed it moves at, each
///   cycle played at that speed; a flying creature (a NavAgent held above the ground) beats its
///   wings ("Fly"). A dead creature plays "Dead" and lies on its side where it fell; one carried
///   by the bird (under the object tagged "Player") hangs below the talons.
/// - Any other model plays "Idle" when it has one, else stands in its rest pose.
///
/// Poses use game time, so a paused game holds them. State is kept per drawn object and dropped
/// once the object is gone.
class ModelMotion {
public:
    static constexpr float kFadeSeconds = 0.15f;

    /// Starts a frame at game time `time` (seconds).
    void beginFrame(double time);
    /// The pose of `model` (named `name`) drawn on `object` this frame, and `placement`: the
    /// object's world transform with the lying or hanging of a dead or carried creature applied.
    /// A clip the Animator asks for that the model lacks is logged once; the model then holds its
    /// rest pose.
    const std::vector<glm::mat4>& pose(const SceneObject& object, const std::string& name, const ModelData& model, float halfWidth,
                                       glm::mat4& placement);
    /// Forgets objects not drawn since the last call.
    void endFrame();

private:
    struct Playing {
        const ModelClip* clip = nullptr;
        float time = 0;
    };
    struct State {
        Ref<SceneObject> object;
        glm::vec3 lastPosition{0};
        double lastTime = -1;
        float speed = 0;
        float climb = 0;
        Playing current, previous;
        double fadeStart = -1;
        float phase = 0;  // of the current cycle, 0..1
        float glide = 0;
        double diedAt = -1;
        bool seen = false;
    };

    void play(State& s, const ModelClip* clip, float time);

    std::unordered_map<const SceneObject*, State> states_;
    std::set<std::pair<std::string, std::string>> missingClips_;
    ModelPose pose_;
    double time_ = 0;
};

}  // namespace talon
