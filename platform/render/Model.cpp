/*
 * Finds clips and variants by name, and turns a model's rest pose plus weighted clips into one
 * matrix a node. The calls go reset, then blend once for each clip, then finish. They share the
 * translation, rotation and scale arrays, which only reset sizes and fills, so the other two rely
 * on it having run for the same model.
 */
#include "platform/render/Model.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace talon {
namespace {

// The track's value at `time`: the keys around it, interpolated (or the earlier one held).
glm::vec4 sample(const ModelTrack& track, float time) {
    const auto& t = track.times;
    if (time <= t.front()) return track.values.front();
    if (time >= t.back()) return track.values.back();
    // upper_bound finds the first key later than `time`, so of several keys at the same time the
    // last one counts. With keys at 0, 1 and 2 and a time of 1.5, next is 2, prev is 1 and k is
    // 0.5.
    const auto next = static_cast<std::size_t>(std::upper_bound(t.begin(), t.end(), time) - t.begin());
    const std::size_t prev = next - 1;
    if (track.step) return track.values[prev];
    const float span = t[next] - t[prev];
    const float k = span > 0 ? (time - t[prev]) / span : 0.0f;
    if (track.path == ModelTrack::Path::Rotation) {
        const glm::vec4 a = track.values[prev], b = track.values[next];
        // glm::quat takes w first, while the tracks keep it last.
        const glm::quat q = glm::slerp(glm::quat(a.w, a.x, a.y, a.z), glm::quat(b.w, b.x, b.y, b.z), k);
        return {q.x, q.y, q.z, q.w};
    }
    return glm::mix(track.values[prev], track.values[next], k);
}

}  // namespace

const ModelClip* ModelData::clip(std::string_view name) const {
    for (const ModelClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

std::size_t ModelData::partsOf(std::string_view variant) const {
    for (std::size_t v = 0; v < variants.size(); ++v)
        if (variants[v] == variant && v + 1 < parts.size()) return v + 1;
    return 0;
}

void ModelPose::reset(const ModelData& model) {
    const std::size_t n = model.nodes.size();
    translation_.resize(n);
    rotation_.resize(n);
    scale_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        translation_[i] = model.nodes[i].translation;
        rotation_[i] = model.nodes[i].rotation;
        scale_[i] = model.nodes[i].scale;
    }
}

// Order matters: from 0, a key of 10 and then one of 20, both at weight 0.5, give 5 and then 12.5.
// The clip must be the model's own, since its tracks' node numbers index the pose.
void ModelPose::blend(const ModelData& model, const ModelClip& clip, float time, float weight) {
    if (weight <= 0 || translation_.size() != model.nodes.size()) return;
    weight = std::min(weight, 1.0f);
    for (const ModelTrack& track : clip.tracks) {
        const auto node = static_cast<std::size_t>(track.node);
        const glm::vec4 v = sample(track, time);
        switch (track.path) {
            case ModelTrack::Path::Translation: translation_[node] = glm::mix(translation_[node], glm::vec3(v), weight); break;
            case ModelTrack::Path::Scale: scale_[node] = glm::mix(scale_[node], glm::vec3(v), weight); break;
            case ModelTrack::Path::Rotation: {
                const glm::quat q = glm::normalize(glm::quat(v.w, v.x, v.y, v.z));
                rotation_[node] = weight >= 1 ? q : glm::normalize(glm::slerp(rotation_[node], q, weight));
                break;
            }
        }
    }
}

const std::vector<glm::mat4>& ModelPose::finish(const ModelData& model) {
    global_.resize(model.nodes.size());
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const glm::mat4 local =
            glm::translate(glm::mat4(1.0f), translation_[i]) * glm::mat4_cast(rotation_[i]) * glm::scale(glm::mat4(1.0f), scale_[i]);
        const int parent = model.nodes[i].parent;
        // Parents come first in the list, so the parent's matrix is already the one of this call.
        global_[i] = parent < 0 ? local : global_[static_cast<std::size_t>(parent)] * local;
    }
    return global_;
}

}  // namespace talon
