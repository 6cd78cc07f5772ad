#pragma once

#include "platform/core/Engine.h"

#include <memory>
#include <string>
#include <vector>

namespace talon {

/// Builds empty scenes by name: for tools, benchmarks and tests that fill a scene in code.
class EmptySceneSource : public SceneSource {
public:
    explicit EmptySceneSource(std::vector<std::string> names = {"Test"}) : names_(std::move(names)) {}
    const std::vector<std::string>& buildList() const override { return names_; }
    std::unique_ptr<Scene> buildScene(const std::string& name) override {
        int index = -1;
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == name) index = static_cast<int>(i);
        return std::make_unique<Scene>(name, index);
    }

private:
    std::vector<std::string> names_;
};

}  // namespace talon
