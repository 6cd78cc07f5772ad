#pragma once

#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace talon {

/// What the running game reaches as "current": the engine, the settings, the frame's systems and
/// the service ports, one entry per type. A runtime installs a context of its own for its
/// lifetime (`ContextScope`) and fills it as its parts start; code without a handle (static
/// facades such as `Time`, `Prefs`, `Http::get`, the ports' `current()`) reads the installed one.
/// Before any context is installed, and after the last goes, a process-wide root context is
/// current, so tests that build a bare engine need nothing more.
class Context {
public:
    Context() = default;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    /// The installed context, or the root one when none is.
    static Context& current();

    /// The entry of type T, or nullptr when none is provided.
    template <class T>
    T* find() const {
        const std::size_t slot = slotOf<T>();
        return slot < entries_.size() ? static_cast<T*>(entries_[slot]) : nullptr;
    }
    /// The entry of type T; throws std::logic_error with `missing` when none is provided.
    template <class T>
    T& require(const char* missing) const {
        if (T* entry = find<T>()) return *entry;
        throw std::logic_error(missing);
    }
    /// Makes `entry` the one of type T (nullptr: none) and returns the one it replaces.
    template <class T>
    T* provide(T* entry) {
        const std::size_t slot = slotOf<T>();
        if (slot >= entries_.size()) entries_.resize(slot + 1, nullptr);
        T* replaced = static_cast<T*>(entries_[slot]);
        entries_[slot] = const_cast<std::remove_const_t<T>*>(entry);
        return replaced;
    }

private:
    friend class ContextScope;
    static std::size_t nextSlot();
    template <class T>
    static std::size_t slotOf() {
        static const std::size_t slot = nextSlot();
        return slot;
    }
    std::vector<void*> entries_;
    Context* previous_ = nullptr;
};

/// Installs a context of its own as the current one while it lives; on destruction the context
/// that was current before is current again, whatever was provided to this one.
class ContextScope {
public:
    ContextScope();
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

    Context& context() { return context_; }

private:
    Context context_;
};

/// Provides a live object as the entry of its type in the context current at its construction,
/// and puts back the entry it replaced when it goes (if it is still the one provided). Held as
/// the owner's last member, constructed with `this`, so the owner is current from the end of its
/// member initialisation until its destruction begins.
template <class T>
class ContextEntry {
public:
    explicit ContextEntry(T* instance) : context_(Context::current()), instance_(instance), previous_(context_.provide<T>(instance)) {}
    ~ContextEntry() {
        if (context_.find<T>() == instance_) context_.provide<T>(previous_);
    }
    ContextEntry(const ContextEntry&) = delete;
    ContextEntry& operator=(const ContextEntry&) = delete;

    /// The context this entry was provided to.
    Context& context() const { return context_; }

private:
    Context& context_;
    T* instance_;
    T* previous_;
};

}  // namespace talon
