#pragma once

#include "platform/core/Engine.h"

#include <memory>
#include <string>
#include <vector>

namespace talon {

/// Builds empty scenes by name, or hands over a scene built in code: for tools, benchmarks and
/// tests that fill a scene themselves.
class EmptySceneSource : public SceneSource {
public:
    explicit EmptySceneSource(std::vector<std::string> names = {"Test"}) : names_(std::move(names)) {}
    const std::vector<std::string>& buildList() const override { return names_; }
    /// The next load of the scene's name takes this scene instead of an empty one.
    void handOver(std::unique_ptr<Scene> scene) { handedOver_ = std::move(scene); }
    std::unique_ptr<Scene> buildScene(const std::string& name) override {
        if (handedOver_ && handedOver_->name() == name) return std::move(handedOver_);
        int index = -1;
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == name) index = static_cast<int>(i);
        return std::make_unique<Scene>(name, index);
    }

private:
    std::vector<std::string> names_;
    std::unique_ptr<Scene> handedOver_;
};

}  // namespace talon
