#pragma once

#include "platform/core/Engine.h"
#include "platform/core/EventList.h"

#include <functional>
#include <utility>
#include <vector>

namespace talon {

/// An event list that carries a value (a toggle's new state, a slider's new value): calls bound
/// in content run first, in order, with their own bound arguments; then run-time listeners get
/// the value. Listeners are removable apart from the bound calls.
template <class T>
class ValueEvent {
public:
    using ListenerId = int;
    using Listener = std::function<void(T)>;

    void invoke(T value) const {
        calls_.invoke();
        // Copies: a listener may change this list.
        auto listeners = listeners_;
        for (auto& entry : listeners) {
            auto& listener = entry.second;
            Engine::current().guarded("listener", [&] { listener(value); });
        }
    }
    ListenerId addListener(Listener listener) {
        ListenerId id = nextId_++;
        listeners_.emplace_back(id, std::move(listener));
        return id;
    }
    void removeListener(ListenerId id) {
        std::erase_if(listeners_, [id](auto& entry) { return entry.first == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    /// The calls bound in content.
    EventList& boundCalls() { return calls_; }
    const EventList& boundCalls() const { return calls_; }

private:
    EventList calls_;
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId nextId_ = 1;
};

/// Content form: the bound calls, as for EventList.
template <class T>
struct FieldCodec<ValueEvent<T>> {
    static void read(ValueEvent<T>& out, const Json& j, ReadContext& ctx) { FieldCodec<EventList>::read(out.boundCalls(), j, ctx); }
    static void write(const ValueEvent<T>& v, Json& out) { FieldCodec<EventList>::write(v.boundCalls(), out); }
    static void copy(ValueEvent<T>& dst, const ValueEvent<T>& src, const CopyRemap& remap) {
        FieldCodec<EventList>::copy(dst.boundCalls(), src.boundCalls(), remap);
    }
};

}  // namespace talon
