#pragma once

#include "platform/core/AsyncOperation.h"
#include "platform/core/Scene.h"

#include <memory>
#include <string>

namespace talon {

/// A scene loading in the background. Progress rises to 0.9 while it loads; with
/// `allowSceneActivation` false it holds there, and once allowed the scene replaces the active
/// one at the end of a frame, progress becomes 1 and the operation is done.
class SceneLoadOperation : public AsyncOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    bool isDone() const override { return done_; }
    float progress() const override { return done_ ? 1.0f : progress_; }
    const std::string& sceneName() const { return sceneName_; }

    bool allowSceneActivation = true;

private:
    friend class Engine;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    std::unique_ptr<Scene> built_;
};

}  // namespace talon
