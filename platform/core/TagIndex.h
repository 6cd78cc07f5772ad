#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace talon {

class SceneObject;

/// Every scene object by its tag, kept up to date as objects are made, retagged and destroyed,
/// so that a search by tag (a creature looking for the bird) visits only the objects that carry
/// it. Lists hold objects in any state and scene: callers test `activeInHierarchy()`. Main
/// thread only.
class TagIndex {
public:
    /// The objects tagged `tag` now, in no particular but a reproducible order. The list is
    /// the index's own: a retag or a new or destroyed object changes it.
    static const std::vector<SceneObject*>& objects(std::string_view tag);

private:
    friend class SceneObject;
    static void add(SceneObject& object);
    static void remove(SceneObject& object);
};

}  // namespace talon
