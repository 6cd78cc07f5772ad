#pragma once

#include "platform/core/Assert.h"
#include "platform/core/Object.h"

#include <type_traits>

namespace talon {

/// A weak, generation-checked handle to a scene object or component. Reads as absent (false,
/// nullptr) once its target is destroyed, which is how game code tests "for a live object".
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// T must be an Object (scene object or component) or an interface implemented by one; the
    /// owner is found with dynamic_cast in the latter case.
    Ref(T* target) {
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            owner_ = static_cast<const Object*>(target)->handle();
        } else {
            auto* object = dynamic_cast<Object*>(target);
            if (!object) return;
            owner_ = object->handle();
        }
        target_ = target;
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return Object::lookup(owner_) ? target_ : nullptr; }
    T* operator->() const { return live(); }
    T& operator*() const { return *live(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { *this = Ref(); }

private:
    T* live() const {
        T* target = get();
        TALON_ASSERT(target, "dereferenced a Ref whose object was destroyed; test the Ref first");
        return target;
    }
    ObjectHandle owner_;
    T* target_ = nullptr;
};

}  // namespace talon
