#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talon {

class Engine;
class Scene;
class Behaviour;

/// An object of the scene hierarchy: name, tag, layer, active flag, transform and components.
/// A scene owns its root objects, an object owns its children and components.
class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer, 0..31.
    int layer() const { return layer_; }
    void setLayer(int layer);

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active, inside a loaded scene.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switches the object's own flag; activation hooks of the subtree run inside this call.
    void setActive(bool active);

    Scene* scene() const { return scene_; }
    /// The engine of this object's scene; nullptr for an object in no scene or in one no engine
    /// has loaded.
    Engine* engine() const;
    SceneObject* parent() const { return parent_; }
    SceneObject& root();
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const;
    /// A descendant by a path of names relative to this object ("Panel/Button").
    SceneObject* findChild(std::string_view path) const;
    /// Moves this object under `parent` (nullptr: to the root of its scene). With
    /// `keepWorldPose` the world position, rotation and scale are kept.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    bool isChildOf(const SceneObject& ancestor) const;
    /// Takes a built object (not in any scene) as the last child; it activates with this object.
    SceneObject& adoptChild(std::unique_ptr<SceneObject> child);
    /// Path of names from its scene root, "Canvas/SuccessPanel/NextBtn".
    std::string path() const;

    // Transform. Positions in metres, rotations as quaternions or Euler degrees.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat r);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat r);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    /// World scale, ignoring any shear from rotated parents.
    Vec3 lossyScale() const;
    void setPositionAndRotation(Vec3 p, Quat r);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    glm::mat4 localToWorld() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;
    Vec3 inverseTransformDirection(Vec3 world) const;
    /// Turns the forward axis towards a world point.
    void lookAt(Vec3 target, Vec3 worldUp = axis::up);
    /// Rotates about a world point and axis by `degrees`.
    void rotateAround(Vec3 point, Vec3 axisOf, float degrees);
    /// Rotates by Euler degrees about the object's own axes (or the world's).
    void rotate(Vec3 eulerDegrees, bool worldSpace = false);
    /// Moves by a delta along the object's own axes (or the world's).
    void translate(Vec3 delta, bool worldSpace = false);
    /// Grows whenever this object's or any ancestor's transform changes; lets caches (physics)
    /// skip objects that did not move.
    std::uint64_t transformStamp() const;

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    /// Searches this object and its descendants, depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    /// The first component whose registered type (or a registered base of it) has this name.
    Component* getComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The behaviours among the components, in component order; kept until the components
    /// change, so that event dispatch needs no cast per event. A hook that adds or removes
    /// components makes the list a new one: copy what must outlive a hook.
    const std::vector<Behaviour*>& behaviours() const;
    /// Adds a component built elsewhere (the content loader); activation follows the object.
    Component& attach(std::unique_ptr<Component> component, const TypeInfo* type, std::uint8_t hookMask);

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class TagIndex;
    // World transform, computed on first read after a change. A dirty object has only dirty
    // descendants, so marking a subtree stops at the first object already dirty.
    struct WorldTransform {
        Quat rotation = identityRotation();
        Vec3 position{0};
        Vec3 scale{1};
        std::uint64_t stamp = 0;  ///< The largest stamp of this object and its ancestors.
    };
    void touchTransform();
    void markWorldDirty();
    /// Brings the cached world transform up to date: the ancestors first, then this object.
    const WorldTransform& world() const;
    /// The local-to-world matrix, built on first use after a change (most reads need only the
    /// position and rotation, which cost far less).
    const glm::mat4& worldMatrix() const;
    /// Recomputes active-in-hierarchy for this subtree: first every flag, then the hooks.
    void refreshActive(bool parentActive);
    using ActiveChanges = std::vector<std::pair<Ref<SceneObject>, bool>>;
    void collectActiveChanges(bool parentActive, ActiveChanges& changes);
    static void runActiveChanges(const ActiveChanges& changes);
    void setSceneRecursive(Scene* scene);
    /// Makes every handle to this subtree read absent ahead of its destruction.
    void retireTree();
    std::unique_ptr<SceneObject> detach();

    std::string name_;
    std::string tag_ = "Untagged";
    std::size_t tagSlot_ = 0;  ///< Place in the TagIndex list of tag_.
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{0};
    Quat localRotation_ = identityRotation();
    Vec3 localScale_{1};
    std::uint64_t stamp_ = 0;
    mutable WorldTransform world_;
    mutable glm::mat4 worldMatrix_{1};
    mutable bool worldDirty_ = true;
    mutable bool matrixValid_ = false;  ///< Never true while worldDirty_.
    mutable std::vector<Behaviour*> behaviours_;
    mutable bool behavioursDirty_ = true;
};

template <class T>
T* SceneObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& child : children_)
        if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (auto& child : children_)
        for (auto* t : child->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

}  // namespace talon

#include "platform/core/Behaviour.h"

namespace talon {

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    HookMask mask = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) mask = hookMaskOf<T>();
    attach(std::move(component), nullptr, mask);
    return ref;
}

}  // namespace talon
