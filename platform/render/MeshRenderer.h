#pragma once

#include "platform/core/Component.h"
#include "platform/render/MeshShape.h"
#include "platform/ui/Color.h"

#include <string>

namespace talon {

/// What its object looks like (registered as "MeshRenderer"): data that a window draws, and
/// nothing in the headless runtime. A disabled renderer, or one on an inactive object, is not
/// drawn.
class MeshRenderer : public Component {
public:
    static void Register();

    /// A built-in shape of unit size, scaled by the object, or `Model`.
    MeshShape shape = MeshShape::Box;
    /// Name of the model drawn when `shape` is Model.
    std::string model;
    /// Surface colour; white by default.
    Color color;
};

}  // namespace talon
