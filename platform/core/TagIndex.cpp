/*
 * Keeps one list of non-owning pointers per tag, while each object stores its own slot so that
 * removal needs no search.
 */
#include "platform/core/TagIndex.h"

#include "platform/core/SceneObject.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace talon {
namespace {

// The transparent hash lets a string_view be looked up without building a std::string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

using Lists = std::unordered_map<std::string, std::vector<SceneObject*>, TextHash, std::equal_to<>>;

Lists& lists() {
    static Lists all;
    return all;
}

}  // namespace

const std::vector<SceneObject*>& TagIndex::objects(std::string_view tag) {
    static const std::vector<SceneObject*> none;
    const auto it = lists().find(tag);
    return it == lists().end() ? none : it->second;
}

void TagIndex::add(SceneObject& object) {
    auto it = lists().find(std::string_view(object.tag_));
    if (it == lists().end()) it = lists().emplace(object.tag_, std::vector<SceneObject*>{}).first;
    object.tagSlot_ = it->second.size();
    it->second.push_back(&object);
}

// The object must be listed under its current tag_.
void TagIndex::remove(SceneObject& object) {
    // Swap with the last: O(1), and the same sequence of changes gives the same order.
    std::vector<SceneObject*>& list = lists().find(std::string_view(object.tag_))->second;
    SceneObject* last = list.back();
    list[object.tagSlot_] = last;
    // Removing A from [A, B, C] gives [C, B] with C now at slot 0. For the last object both writes
    // change nothing and only the pop counts.
    last->tagSlot_ = object.tagSlot_;
    list.pop_back();
}

}  // namespace talon
