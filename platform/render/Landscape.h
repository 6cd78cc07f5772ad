#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace talon {

class SceneObject;

/// What a window draws around the level's own shapes (registered as "Landscape"): data for the
/// renderer, and nothing in the headless runtime. The walkable ground and the water keep their
/// colliders; only their look changes.
class Landscape : public Component {
public:
    static void Register();

    /// The walkable ground: the top face of its box renderer is the flat play area, which the
    /// window draws as a terrain (grass, dirt and rock) that rises into hills and mountains
    /// past its edges. Its own renderers, and those of its children, are not drawn.
    Ref<SceneObject> ground;
    /// Plane renderers drawn as moving, reflecting water instead of their flat colour.
    std::vector<Ref<SceneObject>> water;
    /// Seed of the hills past the play area and of the grass, flowers, bushes, stones and trees.
    int seed = 1;
    /// Objects whose positions, and their descendants', are kept free of bushes, stones and
    /// trees (quest starts, targets, drop points, allies, sellers, spawn points).
    std::vector<Ref<SceneObject>> keepClear;
    /// Metres around each kept-clear position with nothing taller than grass.
    float clearRadius = 6;
};

}  // namespace talon
