#include "platform/core/Object.h"

#include <vector>

namespace talon {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
};

ObjectTable& table() {
    static ObjectTable t;
    return t;
}

}  // namespace

Object::Object() {
    auto& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    handle_ = {index, t.slots[index].generation};
}

Object::~Object() {
    auto& t = table();
    auto& slot = t.slots[handle_.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    t.free.push_back(handle_.index);
}

Object* Object::lookup(ObjectHandle handle) {
    auto& t = table();
    if (handle.generation == 0 || handle.index >= t.slots.size()) return nullptr;
    const auto& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace talon
