#pragma once

#include "platform/core/Component.h"
#include "platform/core/FaultLog.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>

namespace talon {

class Button;
class Sprite;

// What front-end components do with designer-set references they need (need and needEntry,
// platform/core/FaultLog.h): a missing one is reported there and the step is skipped.
namespace frontend {

/// Shows or hides the object `ref` names (its own active flag); skipped when it names nothing.
void setShown(const Ref<SceneObject>& ref, bool shown, const Component& owner, std::string_view field);

/// Sets the picture `button` shows: its `image` element, or else the Image on its own object.
/// Skipped when the button or the picture is missing (already reported by need or entry).
void setButtonPicture(Button* button, const std::shared_ptr<Sprite>* picture, const Component& owner, std::string_view field);

}  // namespace frontend
}  // namespace talon
