#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace talon {

/// An interaction prompt above an item or a body. Its presence among a "Pickable" item's
/// descendants marks an item whose delivery pays coins. Showing the label while the bird is near
/// and turning it to the camera come with the prompt work in this class.
class UI_Enabler : public Behaviour {
public:
    /// The prompt's label.
    Ref<SceneObject> canvas;
    /// The camera the label faces.
    Ref<SceneObject> m_Camera;

    static void Register();
};

}  // namespace talon
