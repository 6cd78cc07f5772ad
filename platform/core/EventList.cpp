/*
 * Runs the calls a control was wired with and moves them between content JSON, live lists and
 * copied objects. Reading resolves each target and handler name once, so an invocation follows
 * stored references and handler pointers without looking names up again. Bound calls run first,
 * then run-time listeners. Only bound calls pass through the codec: listeners are neither written
 * nor copied.
 */
#include "platform/core/EventList.h"

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/TypeRegistry.h"

namespace talon {

void EventList::invoke() const {
    // The calls are the ones the list held when invoked: a bound call may change it (a panel
    // closing removes its buttons' run-time listeners) and those listeners still hear this click.
    auto bound = bound_;
    auto listeners = listeners_;
    for (auto& call : bound) {
        if (call.handler) {
            // Resolved just before its own call, since an earlier call in the same pass may have
            // destroyed this target.
            Component* c = call.component.get();
            if (!c) continue;
            // An exception from one handler is reported under its name, and the calls after it
            // still run.
            Engine::current().guarded(c->handle(), call.handler->name, [&] { call.handler->call(*c, call.arg); });
        } else if (SceneObject* o = call.object.get()) {
            // The argument is known to hold a bool here because `read` refuses an object call with
            // anything else; `std::get` would throw otherwise.
            if (call.objectHandler == "SetActive") o->setActive(std::get<bool>(call.arg));
        }
    }
    for (auto& [id, listener] : listeners) Engine::current().guarded("listener", listener);
}

EventList::ListenerId EventList::addListener(std::function<void()> listener) {
    // Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove
    // a newer listener of the same list.
    ListenerId id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

// An id that is not in the list removes nothing.
void EventList::removeListener(ListenerId id) {
    std::erase_if(listeners_, [id](auto& entry) { return entry.first == id; });
}

void EventList::removeAllListeners() { listeners_.clear(); }

// Fills a local list and assigns it only at the end, so a throw at any call leaves `out` as it
// was.
void FieldCodec<EventList>::read(EventList& out, const Json& j, ReadContext& ctx) {
    if (!j.is_array()) throw FieldError("expected an event list (an array of calls), got " + jsonTypeName(j));
    EventList list;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& item = j[i];
        // Places the error within the array: a bad argument in the second call is reported at
        // "/1/arg".
        std::string at = "/" + std::to_string(i);
        if (!item.is_object()) throw FieldError("expected a call {\"target\", \"handler\", \"arg\"}, got " + jsonTypeName(item), at);
        for (auto& [key, value] : item.items())
            if (key != "target" && key != "handler" && key != "arg") throw FieldError("unknown key of a call", at + "/" + key);
        if (!item.contains("target") || !item["target"].is_string())
            throw FieldError("expected a target text \"PATH#Type\"", at + "/target");
        if (!item.contains("handler") || !item["handler"].is_string()) throw FieldError("expected a handler name", at + "/handler");
        std::string target = item["target"].get<std::string>();
        std::string handlerName = item["handler"].get<std::string>();
        // A missing "arg" becomes JSON null, which SetActive refuses below and `convertArg` judges
        // for a component's handler.
        Json arg = item.value("arg", Json());
        auto [path, type] = splitReference(target);
        SceneObject* object = ctx.findObject(path);
        if (!object) throw FieldError("dangling reference: no object \"" + std::string(path) + "\"", at + "/target");
        EventList::BoundCall call;
        call.object = object;
        if (type.empty()) {
            if (handlerName != "SetActive")
                throw FieldError("an object target has only the handler SetActive; name a component as PATH#Type", at + "/handler");
            if (!arg.is_boolean()) throw FieldError("SetActive takes a boolean", at + "/arg");
            call.objectHandler = handlerName;
            call.arg = arg.get<bool>();
        } else {
            Component* component = object->getComponentByTypeName(type);
            if (!component)
                throw FieldError("dangling reference: \"" + std::string(path) + "\" has no " + std::string(type), at + "/target");
            const HandlerInfo* handler = component->typeInfo()->handler(handlerName);
            if (!handler) throw FieldError("unknown handler of " + std::string(type), at + "/handler");
            try {
                call.arg = convertArg(arg, handler->arg);
            } catch (const FieldError& e) {
                // Thrown again to add the place in the list, which the conversion is not given.
                throw FieldError(e.what(), at + "/arg");
            }
            call.component = component;
            call.handler = handler;
        }
        list.addBound(std::move(call));
    }
    // Replaces the whole list, including any run-time listeners `out` had.
    out = std::move(list);
}

void FieldCodec<EventList>::write(const EventList& v, Json& out) {
    Json a = Json::array();
    for (auto& call : v.bound()) {
        Json item;
        item["target"] = call.component ? referenceText(call.component.get()) : referenceText(call.object.get());
        item["handler"] = call.handler ? call.handler->name : call.objectHandler;
        a.push_back(item);
    }
    out = a;
}

void FieldCodec<EventList>::copy(EventList& dst, const EventList& src, const CopyRemap& remap) {
    EventList list;
    // Taken by value so the source keeps its own references; handler and argument carry over
    // unchanged, while both references go through the remap.
    for (auto call : src.bound()) {
        call.object = remap.apply(call.object.get());
        call.component = remap.apply(call.component.get());
        list.addBound(std::move(call));
    }
    dst = std::move(list);
}

}  // namespace talon
