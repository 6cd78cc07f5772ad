/*
 * Samples a pose function at evenly spaced phases and turns the samples into one keyed channel per
 * animated node; the small curves and the axis rotation below serve to write such functions. All
 * sampling comes first, because a node touched at any key needs a value at every key.
 */
#include "tools/models/Rig.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace talon::models {

// `keys` must be at least 1, since phases divide by it, and posed nodes must already be in
// `document`, or `at` throws.
void addClip(Document& document, const std::string& name, float length, int keys, const std::function<void(float, Pose&)>& pose) {
    std::vector<Pose> poses;
    std::set<int> turned, moved;
    for (int k = 0; k <= keys; ++k) {
        Pose p;
        pose(static_cast<float>(k) / static_cast<float>(keys), p);
        for (const auto& [node, q] : p.rotations) turned.insert(node);
        for (const auto& [node, o] : p.offsets) moved.insert(node);
        poses.push_back(std::move(p));
    }
    Clip clip;
    clip.name = name;
    const auto times = [&] {
        std::vector<float> t;
        for (int k = 0; k <= keys; ++k) t.push_back(length * static_cast<float>(k) / static_cast<float>(keys));
        return t;
    };
    for (int node : turned) {
        Channel c{node, Channel::Path::Rotation, times(), {}};
        const glm::quat rest = document.nodes.at(static_cast<std::size_t>(node)).rotation;
        glm::quat previous(1, 0, 0, 0);
        for (const Pose& p : poses) {
            const auto it = p.rotations.find(node);
            // Multiplying on the right of the rest rotation turns the node about its own resting
            // axes.
            glm::quat q = glm::normalize(rest * (it == p.rotations.end() ? glm::quat(1, 0, 0, 0) : it->second));
            // q and -q are the same rotation, so the sign nearer the previous key is free to
            // choose.
            if (!c.values.empty() && glm::dot(q, previous) < 0) q = -q;  // the short way round
            previous = q;
            c.values.emplace_back(q.x, q.y, q.z, q.w);
        }
        clip.channels.push_back(std::move(c));
    }
    for (int node : moved) {
        Channel c{node, Channel::Path::Translation, times(), {}};
        const glm::vec3 rest = document.nodes.at(static_cast<std::size_t>(node)).translation;
        for (const Pose& p : poses) {
            const auto it = p.offsets.find(node);
            c.values.emplace_back(rest + (it == p.offsets.end() ? glm::vec3(0) : it->second), 0);
        }
        clip.channels.push_back(std::move(c));
    }
    document.clips.push_back(std::move(clip));
}

float pulse(float phase) { return 0.5f - 0.5f * std::cos(glm::two_pi<float>() * phase); }

float wave(float phase, float offset) { return std::sin(glm::two_pi<float>() * (phase + offset)); }

// `a` and `b` must differ; with a > b the curve falls: ramp(0.25, 1, 0) has t = 0.75 and gives
// about 0.84.
float ramp(float x, float a, float b) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The axis may have any length except zero.
glm::quat about(glm::vec3 axis, float degrees) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

}  // namespace talon::models
