#pragma once

#include "platform/core/Object.h"

#include <unordered_map>

namespace talon {

/// Maps objects and components of a copied hierarchy to their copies, so references inside a
/// copied template point into the copy.
struct CopyRemap {
    std::unordered_map<const Object*, Object*> map;
    template <class T>
    T* apply(T* target) const {
        if (!target) return nullptr;
        const Object* key = dynamic_cast<const Object*>(target);
        auto it = map.find(key);
        return it == map.end() ? target : dynamic_cast<T*>(it->second);
    }
};

}  // namespace talon
