#pragma once

#include "platform/core/FieldCodec.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace talon {

struct HandlerInfo;

/// The argument of a control handler: none, or one int, float, bool or text.
using HandlerArg = std::variant<std::monostate, int, float, bool, std::string>;

/// A designer-wired event list: calls bound in content ("PATH#Type" + handler + argument, or
/// "PATH" + "SetActive" for an object's own switch), in order, then listeners added at run time.
/// An invocation calls the calls and listeners the list held when it began, whatever they change.
/// Bound calls whose target is gone are skipped.
class EventList {
public:
    struct BoundCall {
        Ref<SceneObject> object;
        Ref<Component> component;  ///< absent for object-level handlers
        const HandlerInfo* handler = nullptr;
        std::string objectHandler;  ///< "SetActive" when component is absent
        HandlerArg arg;
    };
    using ListenerId = int;

    void invoke() const;
    /// Adds a run-time listener; run-time listeners are removable apart from bound calls.
    ListenerId addListener(std::function<void()> listener);
    void removeListener(ListenerId id);
    void removeAllListeners();
    std::size_t listenerCount() const { return listeners_.size(); }
    std::size_t boundCount() const { return bound_.size(); }
    void addBound(BoundCall call) { bound_.push_back(std::move(call)); }
    const std::vector<BoundCall>& bound() const { return bound_; }

private:
    std::vector<BoundCall> bound_;
    std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
    ListenerId nextId_ = 1;
};

/// Content form: [ {"target": "PATH#Type", "handler": "Name", "arg": 1}, ... ].
template <>
struct FieldCodec<EventList> {
    static void read(EventList& out, const Json& j, ReadContext& ctx);
    static void write(const EventList& v, Json& out);
    static void copy(EventList& dst, const EventList& src, const CopyRemap& remap);
};

}  // namespace talon
