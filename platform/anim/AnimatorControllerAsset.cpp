/*
 * Turns a JSON file of the content folder into a shared controller and remembers which name it
 * came from. Both the registered loader and direct callers go through load, which records the new
 * controller's address in one process-wide map. nameOf searches that map, and the shared pointer's
 * deleter removes the entry. The map has no lock, so loading, looking up names and dropping the
 * last reference must not overlap across threads.
 */
#include "platform/anim/AnimatorControllerAsset.h"

#include "platform/anim/AnimError.h"
#include "platform/core/Content.h"
#include "platform/core/ContentError.h"

#include <unordered_map>

namespace talon {
namespace {

/// Names of the loaded controllers, by address; an entry goes with its controller. Never
/// destroyed, so a controller outliving the static objects of the program can still go.
std::unordered_map<const AnimatorController*, std::string>& loadedNames() {
    static auto* names = new std::unordered_map<const AnimatorController*, std::string>();
    return *names;
}

}  // namespace

void AnimatorControllerAsset::addLoader(Content& content) {
    content.addAssetLoader(AssetKind<const AnimatorController>::name, [](Content& c, const std::string& name) {
        // The casts only fit the pointer to the loader's untyped result; ownership and the custom
        // deleter carry over.
        return std::const_pointer_cast<void>(std::static_pointer_cast<const void>(load(c, name)));
    });
}

std::shared_ptr<const AnimatorController> AnimatorControllerAsset::load(const Content& content, const std::string& name) {
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
        throw ContentError("no animator \"" + name + "\": expected a controller name without folders");
    std::filesystem::path relative = std::filesystem::path("anim") / (name + ".json");
    Json document = content.readJson(relative);
    AnimatorController loaded = [&] {
        try {
            return AnimatorController::fromJson(document, content.displayPath(relative));
        } catch (const AnimError& e) {
            // Rethrown so that callers handle a single error type for a bad name and bad content.
            throw ContentError(e.what());
        }
    }();
    auto* controller = new AnimatorController(std::move(loaded));
    loadedNames()[controller] = name;
    return std::shared_ptr<const AnimatorController>(controller, [](const AnimatorController* c) {
        // The entry must go too, because a later controller may get the same address.
        loadedNames().erase(c);
        delete c;
    });
}

std::string AnimatorControllerAsset::nameOf(const AnimatorController& controller) {
    auto it = loadedNames().find(&controller);
    return it == loadedNames().end() ? std::string() : it->second;
}

}  // namespace talon
