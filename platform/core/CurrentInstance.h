#pragma once

#include <stdexcept>

namespace talon {

/// Publishes a live object as the current one of its type for static facades (`Input`,
/// `Http::get`, `Prefs`), and restores the one before it when it goes. Held as the owner's last
/// member, constructed with `this`, so the owner is current from the end of its member
/// initialisation until its destruction begins.
template <class T>
class CurrentInstance {
public:
    explicit CurrentInstance(T* instance) : instance_(instance), previous_(slot()) { slot() = instance; }
    ~CurrentInstance() {
        if (slot() == instance_) slot() = previous_;
    }
    CurrentInstance(const CurrentInstance&) = delete;
    CurrentInstance& operator=(const CurrentInstance&) = delete;

    /// The current object, or nullptr when none lives.
    static T* get() { return slot(); }
    /// The current object; throws std::logic_error with `missing` when none lives.
    static T& require(const char* missing) {
        if (!slot()) throw std::logic_error(missing);
        return *slot();
    }

private:
    static T*& slot() {
        static T* current = nullptr;
        return current;
    }
    T* instance_;
    T* previous_;
};

}  // namespace talon
