#pragma once

#include "tools/models/Glb.h"

#include <functional>
#include <map>

namespace talon::models {

/// What a clip does to the nodes at one moment: a rotation on top of each named node's rest
/// rotation, and an offset added to its rest translation. Nodes it does not name stay at rest.
struct Pose {
    std::map<int, glm::quat> rotations;
    std::map<int, glm::vec3> offsets;
    void turn(int node, glm::quat q) { rotations[node] = q; }
    void move(int node, glm::vec3 offset) { offsets[node] = offset; }
};

/// Adds a clip named `name`, `length` seconds long, keyed at `keys` + 1 evenly spaced times;
/// `pose(phase, out)` fills the pose at each phase 0..1. Every node that any key turns (moves)
/// gets a rotation (translation) channel. A looping clip's motion should give the same pose at 0
/// and 1.
void addClip(Document& document, const std::string& name, float length, int keys, const std::function<void(float, Pose&)>& pose);

/// Smooth 0..1..0 over a phase of 0..1 (a raised cosine): a beat that starts and ends at rest.
float pulse(float phase);
/// sin(2 pi (phase + offset)).
float wave(float phase, float offset = 0);
/// 0 below a, 1 above b, smooth between.
float ramp(float x, float a, float b);
/// Rotation about an axis by degrees.
glm::quat about(glm::vec3 axis, float degrees);

}  // namespace talon::models
