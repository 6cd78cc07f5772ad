#pragma once

#include "platform/core/Object.h"

#include <string>

namespace talon {

class Engine;
class SceneObject;
struct TypeInfo;

/// A part of a scene object: a behaviour, a collider, a renderer, a UI element. Owned by its
/// object; everything else holds it through a `Ref`.
class Component : public Object {
public:
    ~Component() override;
    SceneObject& object() const { return *object_; }
    /// The engine of this component's object, reached through its scene; throws
    /// std::logic_error when the object is in no scene an engine has loaded.
    Engine& engine() const;
    /// The registered type of this component, or nullptr for types not in the registry.
    const TypeInfo* typeInfo() const { return typeInfo_; }
    /// The registered type name, or "" when unregistered.
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    Component() = default;
    /// Called after `enabled` changed, before any activation hook it causes.
    virtual void onEnabledChanged() {}
    /// Called when the object's active-in-hierarchy state changes (both ways), for components
    /// that are not behaviours but track it (colliders, UI elements).
    virtual void onHierarchyActiveChanged() {}

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* object_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    bool enabled_ = true;
};

}  // namespace talon
