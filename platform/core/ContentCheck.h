#pragma once

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace talon {

class Content;

namespace detail {
template <class T>
void collectComponents(const SceneObject& object, std::vector<T*>& out) {
    for (T* c : object.getComponents<T>()) out.push_back(c);
    for (const auto& child : object.children()) collectComponents(*child, out);
}
}  // namespace detail

/// Every component of type T in the built scene, active or not, in hierarchy order: what a
/// check walks, since no hook has run to find them.
template <class T>
std::vector<T*> componentsOf(const Scene& scene) {
    std::vector<T*> out;
    for (const auto& root : scene.roots()) detail::collectComponents(*root, out);
    return out;
}

/// One thing in the content that would break the game at run time, by file and place.
struct ContentFinding {
    std::string file;
    std::string place;  ///< a JSON pointer, or an object path when no pointer is known
    std::string message;
    /// "file: place: message"; a load error already names its file and place itself.
    std::string text() const { return place.empty() ? message : file + ": " + place + ": " + message; }
};

/// What a check sees: one built scene (not started: no hook has run) and where it came from.
class ContentCheckContext {
public:
    ContentCheckContext(Content& content, Scene& scene, std::string file) : content_(content), scene_(scene), file_(std::move(file)) {}
    Content& content() { return content_; }
    Scene& scene() { return scene_; }
    const std::string& file() const { return file_; }
    /// Reports a problem with a field of a component ("" for the component itself).
    void report(const Component& component, const std::string& field, const std::string& message);
    /// Reports a problem of the scene as a whole.
    void report(const std::string& message);
    /// Reports a problem found in another file than the scene's (a template the scene uses).
    void reportIn(std::string file, std::string place, std::string message) {
        findings_.push_back({std::move(file), std::move(place), std::move(message)});
    }
    const std::vector<ContentFinding>& findings() const { return findings_; }

private:
    Content& content_;
    Scene& scene_;
    std::string file_;
    std::vector<ContentFinding> findings_;
};

/// How much content a check went through.
struct ContentTally {
    int scenes = 0;  ///< scenes of the build list that built
    int objects = 0;  ///< scene objects in them, children included
};

/// Checks that game libraries register to run on every scene of the build list (`talon check`).
namespace ContentChecks {
using Check = std::function<void(ContentCheckContext&)>;
void add(std::string name, Check check);
/// Builds every scene of the build list and runs every check on it; a scene that does not
/// build is one finding. Counts what it built into `tally` when given.
std::vector<ContentFinding> runAll(Content& content, ContentTally* tally = nullptr);
}  // namespace ContentChecks

}  // namespace talon
