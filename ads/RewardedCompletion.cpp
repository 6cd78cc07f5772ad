#include "ads/RewardedCompletion.h"

#include "platform/core/RunReset.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace talon {
namespace {

struct Subscription {
    RewardedCompletion::SubscriptionId id;
    RewardedCompletion::Listener listener;
};
using ListenerList = std::vector<Subscription>;

std::atomic<std::shared_ptr<const ListenerList>>& listeners() {
    static std::atomic<std::shared_ptr<const ListenerList>> list{std::make_shared<const ListenerList>()};
    return list;
}

std::atomic<RewardedCompletion::SubscriptionId> nextId{1};

/// The current list. Read with a compare-and-swap that cannot succeed (the list is never null):
/// this standard library's atomic load gives up the pointer's internal lock without ordering,
/// which leaves a reader and the next writer unordered; a failed exchange gives it up in order.
std::shared_ptr<const ListenerList> snapshot() {
    std::shared_ptr<const ListenerList> seen;
    listeners().compare_exchange_strong(seen, seen);
    return seen;
}

/// Builds a new list from the current one with `change` and installs it, retrying until no other
/// change slipped in between.
template <class Change>
void replaceList(Change change) {
    auto& list = listeners();
    std::shared_ptr<const ListenerList> current = snapshot();
    for (;;) {
        auto next = std::make_shared<ListenerList>(*current);
        change(*next);
        if (list.compare_exchange_weak(current, std::shared_ptr<const ListenerList>(std::move(next)))) return;
    }
}

RunReset reset([] { listeners().store(std::make_shared<const ListenerList>()); });

}  // namespace

RewardedCompletion::SubscriptionId RewardedCompletion::subscribe(Listener listener) {
    const SubscriptionId id = nextId.fetch_add(1);
    replaceList([&](ListenerList& list) { list.push_back({id, listener}); });
    return id;
}

void RewardedCompletion::unsubscribe(SubscriptionId id) {
    if (id == 0) return;
    replaceList([id](ListenerList& list) { std::erase_if(list, [id](const Subscription& s) { return s.id == id; }); });
}

void RewardedCompletion::raise() {
    const std::shared_ptr<const ListenerList> list = snapshot();
    for (const Subscription& s : *list) s.listener();
}

std::size_t RewardedCompletion::listenerCount() { return snapshot()->size(); }

}  // namespace talon
