#pragma once

#include <cstdint>

namespace talon {

/// Index and generation of a live engine object in the object table. A handle whose generation no
/// longer matches its slot reads as absent.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0 never names a live object
    bool operator==(const ObjectHandle&) const = default;
};

/// Base of everything a `Ref` can point at: scene objects and components. Registers itself in the
/// object table on construction and retires its slot on destruction.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle handle() const { return handle_; }

    /// The object the handle names, or nullptr when it was destroyed.
    static Object* lookup(ObjectHandle handle);

private:
    friend class SceneObject;
    /// Retires the slot before the object goes, so every handle to it reads absent already; the
    /// destructor then leaves the table alone.
    void retire();
    ObjectHandle handle_;
};

}  // namespace talon
