/*
 * Keeps the table that turns handles into live objects. Construction takes a freed slot or appends
 * one, and retiring clears it and raises its generation, so a handle {5, 1} reads absent once slot
 * 5 moves to generation 2. Slots are never erased, which keeps indices valid.
 */
#include "platform/core/Object.h"

#include "platform/core/Assert.h"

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
    TALON_ASSERT(t.slots[index].object == nullptr, "a free slot of the object table still names an object");
    t.slots[index].object = this;
    handle_ = {index, t.slots[index].generation};
}

Object::~Object() {
    // Generation 0 means retire() already ran; a second run would touch a slot that may have a new
    // owner.
    if (handle_.generation != 0) retire();
}

void Object::retire() {
    auto& t = table();
    auto& slot = t.slots[handle_.index];
    TALON_ASSERT(slot.object == this && slot.generation == handle_.generation, "an object's slot in the object table names another object");
    slot.object = nullptr;
    // Wrapping skips 0, which is reserved for handles that name nothing.
    if (++slot.generation == 0) slot.generation = 1;
    t.free.push_back(handle_.index);
    handle_.generation = 0;
}

Object* Object::lookup(ObjectHandle handle) {
    auto& t = table();
    if (handle.generation == 0 || handle.index >= t.slots.size()) return nullptr;
    const auto& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace talon
