/*
 * Links a component to the engine through its object: enabling, activity and engine access depend
 * on that link, and the destructor marks the object's behaviour list as stale.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

#include <stdexcept>

namespace talon {

Component::~Component() {
    // The object's behaviour list may name this one.
    if (object_) object_->behavioursDirty_ = true;
}

const std::string& Component::typeName() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return typeInfo_ ? typeInfo_->name : none;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // enabled_ is already stored, so the hook sees the new value, and it runs before the engine is
    // told.
    onEnabledChanged();
    if (auto* behaviour = dynamic_cast<Behaviour*>(this))
        if (Engine* engine = object_ ? object_->engine() : nullptr) engine->behaviourEnabledChanged(*behaviour);
}

Engine& Component::engine() const {
    if (Engine* engine = object_ ? object_->engine() : nullptr) return *engine;
    throw std::logic_error("component " + typeName() + " is in no scene of an engine");
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

}  // namespace talon
