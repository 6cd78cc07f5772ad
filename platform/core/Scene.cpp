/*
 * Owns a tree of root objects, attaches new roots and resolves slash-separated name paths.
 */
#include "platform/core/Scene.h"

namespace talon {

Scene::~Scene() {
    loaded_ = false;
    // Children before parents, last root first, so nothing sees a half-destroyed parent.
    while (!roots_.empty()) roots_.pop_back();
}

SceneObject& Scene::createObject(std::string name) { return adopt(std::make_unique<SceneObject>(std::move(name))); }

SceneObject& Scene::adopt(std::unique_ptr<SceneObject> object) {
    SceneObject& ref = *object;
    roots_.push_back(std::move(object));
    ref.parent_ = nullptr;
    ref.setSceneRecursive(this);
    ref.touchTransform();
    // Last, as activation may run hooks that expect the parent and scene to be set.
    ref.refreshActive(loaded_);
    return ref;
}

SceneObject* Scene::findPath(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& root : roots_) {
        // "Canvas/Panel/Next" looks for "Panel/Next" under a root named "Canvas". Roots may share
        // a name, so a failed search moves on to the next one.
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (auto* found = root->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace talon
