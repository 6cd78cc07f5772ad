#pragma once

#include "platform/core/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talon {

class Engine;

/// A loaded scene: its name, its build position (-1 when not in the build list) and its root
/// objects, which it owns.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    /// True between activation and unload; objects of an unloaded scene are never active.
    bool loaded() const { return loaded_; }
    /// The engine that loaded this scene (or holds it: kept objects, templates); nullptr before.
    Engine* engine() const { return engine_; }

    /// Creates a root object. It becomes active in the hierarchy (running its hooks) at once
    /// when the scene is loaded; otherwise when the scene is.
    SceneObject& createObject(std::string name);
    /// Takes a built object as a new root.
    SceneObject& adopt(std::unique_ptr<SceneObject> object);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    /// Path of names from a root, "Canvas/SuccessPanel/NextBtn".
    SceneObject* findPath(std::string_view path) const;

private:
    friend class SceneObject;
    friend class Engine;
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace talon
