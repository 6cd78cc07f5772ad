/*
 * Keeps the ownership, active state and world transform of an object tree in step. A move in the
 * tree first updates links and scene pointers, then stamps the transform, and refreshes activation
 * last, so hooks meet a finished tree. Activation sets the flags of the whole subtree before the
 * first hook runs. Transform setters store local values and mark the subtree dirty, and getters
 * rebuild world values on the next read, parents first. The constructor, destructor and setTag
 * keep the shared tag index matched to tag_.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/TagIndex.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <stdexcept>

namespace talon {
namespace {

// One counter for all objects, so a later change outranks every earlier one wherever it happens.
// With a parent stamped 7 and a child stamped 5 the child reports 7; moving the child next stamps
// it 8, which still counts as growth.
std::uint64_t& stampCounter() {
    static std::uint64_t counter = 0;
    return counter;
}

}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {
    touchTransform();
    TagIndex::add(*this);
}

SceneObject::~SceneObject() {
    while (!components_.empty()) components_.pop_back();
    while (!children_.empty()) children_.pop_back();
    // The index finds its entry through tag_ and tagSlot_, so this runs while the members still
    // exist. Until then the object can be found by tag, even from destructors of its components
    // and children.
    TagIndex::remove(*this);
}

void SceneObject::setTag(std::string tag) {
    if (tag == tag_) return;
    // Removal looks the list up by the current tag_, so it must come before the assignment;
    // afterwards it would search the new tag's list with the old slot.
    TagIndex::remove(*this);
    tag_ = std::move(tag);
    TagIndex::add(*this);
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("layer " + std::to_string(layer) + " of \"" + name_ + "\" is outside 0..31");
    layer_ = layer;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The parent's flag already includes all of its ancestors, so one step up is enough. A root
    // depends on its scene being loaded, and an object without a scene counts as inactive.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->loaded());
    refreshActive(parentActive);
}

void SceneObject::refreshActive(bool parentActive) {
    ActiveChanges changes;
    collectActiveChanges(parentActive, changes);
    runActiveChanges(changes);
}

// Lists parents before their children and records only flags that really changed. It descends even
// where the flag stayed the same, because a child may still be out of step, such as a newly loaded
// one. Under an active parent, a child with its own flag off stays inactive and passes false on to
// its subtree.
void SceneObject::collectActiveChanges(bool parentActive, ActiveChanges& changes) {
    bool now = parentActive && activeSelf_ && scene_ && scene_->loaded();
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changes.emplace_back(this, now);
    }
    for (auto& child : children_) child->collectActiveChanges(activeInHierarchy_, changes);
}

Engine* SceneObject::engine() const { return scene_ ? scene_->engine() : nullptr; }

void SceneObject::runActiveChanges(const ActiveChanges& changes) {
    // Every flag of the subtree is already set, so a hook finds any object that is active, even
    // one listed after it. An object that an earlier hook switched back is skipped: its own
    // switch ran its hooks.
    // One phase of the engine whose objects wake (the scene's own), so the hooks' structural
    // changes wait for the end of it.
    Engine* owner = nullptr;
    // Takes the engine of the first listed object that is alive and has one. If none has, no phase
    // is opened and the component hooks still run.
    for (auto& [ref, active] : changes)
        if (SceneObject* o = ref.get(); o && (owner = o->engine())) break;
    std::optional<Engine::Phase> phase;
    if (owner) phase.emplace(*owner);
    for (auto& [ref, active] : changes) {
        SceneObject* o = ref.get();
        if (!o || o->activeInHierarchy_ != active) continue;
        // Uses an index and rereads the size, since a hook may append a component and reallocate
        // the vector under an iterator.
        for (std::size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->onHierarchyActiveChanged();
        Engine* engine = o->engine();
        if (!engine) continue;
        if (active)
            engine->objectActivated(*o);
        else
            engine->objectDeactivated(*o);
    }
}

// Works from the inside out: components, then descendants, then the object itself.
void SceneObject::retireTree() {
    for (auto& c : components_) c->retire();
    for (auto& child : children_) child->retireTree();
    retire();
}

void SceneObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->setSceneRecursive(scene);
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

SceneObject* SceneObject::child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }

// Names need not be unique, so the search backtracks: for "Panel/Button" with two children named
// Panel, the second is tried when the first holds no Button. A name that itself contains a slash
// cannot be reached this way.
SceneObject* SceneObject::findChild(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& c : children_) {
        if (c->name_ != first) continue;
        if (slash == std::string_view::npos) return c.get();
        if (auto* found = c->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Needs a parent or a scene, since one of their lists must hold this object. The result is the
// sole owner, so dropping it destroys the object. scene_ is left as it was, which setParent relies
// on when it moves the object to the roots. Erasing keeps the order of the remaining siblings.
std::unique_ptr<SceneObject> SceneObject::detach() {
    auto& owner = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(owner.begin(), owner.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    owner.erase(it);
    parent_ = nullptr;
    markWorldDirty();
    return self;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->isChildOf(*this)))
        throw std::invalid_argument("cannot put \"" + name_ + "\" under its own descendant \"" + parent->name_ + "\"");
    // World values are read through the current parent, so they must be taken before detach
    // changes parent_.
    Vec3 p = position();
    Quat r = rotation();
    Vec3 s = lossyScale();
    // Like the checks above, this throws before anything has moved, so a failed call leaves the
    // tree unchanged.
    if (!scene_) throw std::logic_error("\"" + name_ + "\" is not in a scene");
    auto self = detach();
    if (parent) {
        parent->children_.push_back(std::move(self));
        parent_ = parent;
        setSceneRecursive(parent->scene_);
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    if (keepWorldPose) {
        setPosition(p);
        setRotation(r);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // Inverts the per-axis product made in world(): a world scale of 6 under a parent scale of
        // 2 becomes a local 3. The floor of 1e-6 avoids dividing by zero when the parent is scaled
        // to nothing.
        localScale_ = s / glm::max(ps, Vec3(1e-6f));
    }
    // Needed even without keepWorldPose: the local values are the same, but under a new parent
    // they give another world transform. It also covers the direct write to localScale_ above.
    touchTransform();
    refreshActive(parent_ ? parent_->activeInHierarchy_ : scene_->loaded());
}

// The child must not be null. Its scene is set before the refresh because an object without a
// scene never becomes active, and it is touched because world values read while it stood alone
// ignored this parent. The reference stays good, as moving the pointer does not move the object.
SceneObject& SceneObject::adoptChild(std::unique_ptr<SceneObject> child) {
    SceneObject& ref = *child;
    ref.parent_ = this;
    children_.push_back(std::move(child));
    ref.setSceneRecursive(scene_);
    ref.touchTransform();
    ref.refreshActive(activeInHierarchy_);
    return ref;
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

std::string SceneObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void SceneObject::touchTransform() {
    // Only this object gets the new stamp; descendants pick it up in world() by taking the maximum
    // along the parent chain.
    stamp_ = ++stampCounter();
    markWorldDirty();
}

void SceneObject::markWorldDirty() {
    // Stopping here is sound because world() cleans ancestors before a descendant, so nothing
    // below a dirty object can be clean.
    if (worldDirty_) return;
    worldDirty_ = true;
    matrixValid_ = false;
    for (auto& child : children_) child->markWorldDirty();
}

const SceneObject::WorldTransform& SceneObject::world() const {
    if (!worldDirty_) return world_;
    if (parent_) {
        const WorldTransform& up = parent_->world();
        // The position goes through the parent's full matrix, so it includes shear from rotated,
        // unevenly scaled ancestors. Rotation and scale are combined separately and leave shear
        // out.
        world_.position = Vec3(parent_->worldMatrix() * glm::vec4(localPosition_, 1));
        world_.rotation = up.rotation * localRotation_;
        world_.scale = up.scale * localScale_;
        world_.stamp = std::max(stamp_, up.stamp);
    } else {
        // The values follow the member order of WorldTransform: rotation, position, scale, stamp.
        world_ = {localRotation_, localPosition_, localScale_, stamp_};
    }
    worldDirty_ = false;
    matrixValid_ = false;
    return world_;
}

// Calls world() first because that clears worldDirty_ and drops an outdated matrix; a matrix
// marked valid while the object is dirty would break the rule on matrixValid_. Scale applies
// first, then rotation, then translation: with scale 2, no rotation and position x = 5, the local
// point x = 1 lands at 7.
const glm::mat4& SceneObject::worldMatrix() const {
    (void)world();
    if (matrixValid_) return worldMatrix_;
    const glm::mat4 local =
        glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1), localScale_);
    worldMatrix_ = parent_ ? parent_->worldMatrix() * local : local;
    matrixValid_ = true;
    return worldMatrix_;
}

std::uint64_t SceneObject::transformStamp() const { return world().stamp; }

void SceneObject::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touchTransform();
}
void SceneObject::setLocalRotation(Quat r) {
    // Normalizing stops rounding errors from building up over repeated relative rotations.
    localRotation_ = glm::normalize(r);
    touchTransform();
}
void SceneObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    touchTransform();
}
Vec3 SceneObject::localEulerAngles() const { return toEuler(localRotation_); }
void SceneObject::setLocalEulerAngles(Vec3 degrees) { setLocalRotation(fromEuler(degrees)); }

Vec3 SceneObject::position() const { return world().position; }
// Converts into the parent's space: under an unrotated parent at x = 10 with scale 2, world x = 14
// is stored as local 2. This inverts the parent's matrix, so a parent scaled to zero on an axis
// gives no usable result.
void SceneObject::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }
Quat SceneObject::rotation() const { return world().rotation; }
void SceneObject::setRotation(Quat r) { setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r); }
Vec3 SceneObject::eulerAngles() const { return toEuler(rotation()); }
void SceneObject::setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }
Vec3 SceneObject::lossyScale() const { return world().scale; }
void SceneObject::setPositionAndRotation(Vec3 p, Quat r) {
    setPosition(p);
    setRotation(r);
}

Vec3 SceneObject::forward() const { return rotation() * axis::forward; }
Vec3 SceneObject::right() const { return rotation() * axis::right; }
Vec3 SceneObject::up() const { return rotation() * axis::up; }

glm::mat4 SceneObject::localToWorld() const { return worldMatrix(); }
Vec3 SceneObject::transformPoint(Vec3 local) const { return Vec3(localToWorld() * glm::vec4(local, 1)); }
Vec3 SceneObject::inverseTransformPoint(Vec3 world) const { return Vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1)); }
// Uses the rotation alone, so position and scale do not affect a direction and its length is kept.
Vec3 SceneObject::transformDirection(Vec3 local) const { return rotation() * local; }
Vec3 SceneObject::inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

void SceneObject::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // A target this close gives no usable direction, so the rotation stays as it is.
    if (glm::length(d) < 1e-6f) return;
    setRotation(lookRotation(d, worldUp));
}

void SceneObject::rotateAround(Vec3 point, Vec3 axisOf, float degrees) {
    Quat q = angleAxis(degrees, axisOf);
    // Turns the offset from the pivot, not the position itself: 180 degrees about the y axis at
    // pivot x = 1 takes x = 3 to x = -1.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void SceneObject::rotate(Vec3 eulerDegrees, bool worldSpace) {
    Quat q = fromEuler(eulerDegrees);
    // A factor on the left turns about the world's axes, one on the right about the object's own.
    setRotation(worldSpace ? q * rotation() : rotation() * q);
}

void SceneObject::translate(Vec3 delta, bool worldSpace) { setPosition(position() + (worldSpace ? delta : rotation() * delta)); }

Component* SceneObject::getComponentByTypeName(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->typeInfo() && c->typeInfo()->isA(typeName)) return c.get();
    return nullptr;
}

const std::vector<Behaviour*>& SceneObject::behaviours() const {
    if (!behavioursDirty_) return behaviours_;
    behaviours_.clear();
    for (const auto& c : components_)
        if (auto* behaviour = dynamic_cast<Behaviour*>(c.get())) behaviours_.push_back(behaviour);
    behavioursDirty_ = false;
    return behaviours_;
}

// The back pointer, type and hook mask are set and the list is marked stale before the hook runs,
// because the hook may use them all. A non-zero hookMask wins over the registered type's mask. On
// an inactive object no hook runs here; the next activation reaches the component through
// components_.
Component& SceneObject::attach(std::unique_ptr<Component> component, const TypeInfo* type, std::uint8_t hookMask) {
    Component& ref = *component;
    ref.object_ = this;
    ref.typeInfo_ = type ? type : TypeRegistry::instance().findByCppType(typeid(ref));
    if (auto* behaviour = dynamic_cast<Behaviour*>(&ref)) {
        behaviour->hookMask_ = hookMask ? hookMask : (ref.typeInfo_ ? ref.typeInfo_->hookMask : 0);
    }
    components_.push_back(std::move(component));
    behavioursDirty_ = true;
    if (activeInHierarchy_) {
        ref.onHierarchyActiveChanged();
        if (Engine* owner = engine()) owner->componentAttached(*this, ref);
    }
    return ref;
}

}  // namespace talon
