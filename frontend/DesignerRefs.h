#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace talon {

class Button;
class Sprite;

/// A designer-set reference or list entry that a component needs and content left empty, or
/// whose target is gone. Thrown from hooks and handlers, so the runtime logs it (naming the
/// object and the field) and the game goes on, as it does for any fault inside game code.
class MissingDesignerValue : public std::runtime_error {
public:
    MissingDesignerValue(const Component& owner, std::string_view field, std::string_view what);
};

namespace frontend {

/// The live target of `ref`; throws MissingDesignerValue naming `owner` and `field` otherwise.
template <class T>
T& need(const Ref<T>& ref, const Component& owner, std::string_view field) {
    if (T* target = ref.get()) return *target;
    throw MissingDesignerValue(owner, field, "is not set, or its target is gone");
}

/// Entry `index` of a designer-set list; throws MissingDesignerValue when the list is shorter.
template <class T>
const T& entry(const std::vector<T>& list, std::size_t index, const Component& owner, std::string_view field) {
    if (index < list.size()) return list[index];
    throw MissingDesignerValue(owner, std::string(field) + "[" + std::to_string(index) + "]",
                               "does not exist: the list holds " + std::to_string(list.size()) + " entries");
}

/// Shows or hides the object `ref` names (its own active flag).
void setShown(const Ref<SceneObject>& ref, bool shown, const Component& owner, std::string_view field);

/// Sets the picture `button` shows: its `image` element, or else the Image on its own object.
void setButtonPicture(Button& button, const std::shared_ptr<Sprite>& picture, const Component& owner, std::string_view field);

}  // namespace frontend
}  // namespace talon
