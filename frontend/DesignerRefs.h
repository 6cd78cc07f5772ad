#pragma once

#include "platform/core/Component.h"
#include "platform/core/FaultLog.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talon {

class Button;
class Sprite;

// Designer-set references and list entries that a front-end component needs. One that content
// left empty, or whose target is gone, is a fault of the component's data: it is reported to the
// fault log (naming the object and the field, once however often it recurs) and the step that
// needed it is skipped; the rest of the hook goes on.
namespace frontend {

/// The live target of `ref`, or nullptr after reporting it for `owner`'s `field`.
template <class T>
T* need(const Ref<T>& ref, const Component& owner, std::string_view field) {
    if (T* target = ref.get()) return target;
    reportFault(owner, field, "is not set, or its target is gone");
    return nullptr;
}

/// Entry `index` of a designer-set list, or nullptr after reporting a list that is shorter.
template <class T>
const T* entry(const std::vector<T>& list, std::size_t index, const Component& owner, std::string_view field) {
    if (index < list.size()) return &list[index];
    reportFault(owner, std::string(field) + "[" + std::to_string(index) + "]",
                "does not exist: the list holds " + std::to_string(list.size()) + " entries");
    return nullptr;
}

/// Shows or hides the object `ref` names (its own active flag); skipped when it names nothing.
void setShown(const Ref<SceneObject>& ref, bool shown, const Component& owner, std::string_view field);

/// Sets the picture `button` shows: its `image` element, or else the Image on its own object.
/// Skipped when the button or the picture is missing (already reported by need or entry).
void setButtonPicture(Button* button, const std::shared_ptr<Sprite>* picture, const Component& owner, std::string_view field);

}  // namespace frontend
}  // namespace talon
