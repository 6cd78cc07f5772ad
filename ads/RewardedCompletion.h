#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace talon {

/// The static event raised when a rewarded video has earned its reward. It carries nothing: every
/// listener decides what to grant from its own state. Components listen only while they are
/// active (subscribe in `OnActivated`, unsubscribe in `OnDeactivated`).
///
/// Safe from any thread: the list is immutable and each change installs a new one with a
/// compare-and-swap, retrying when another change came in between. `raise` calls the listeners of
/// the list current when it starts, in subscription order.
class RewardedCompletion {
public:
    using Listener = std::function<void()>;
    /// Names one subscription; 0 never names one.
    using SubscriptionId = std::uint64_t;

    /// Appends a listener; returns the id that removes it.
    static SubscriptionId subscribe(Listener listener);
    /// Removes the subscription; an unknown or already removed id changes nothing.
    static void unsubscribe(SubscriptionId id);
    /// Calls every listener once, in subscription order; nothing when there is none.
    static void raise();
    static std::size_t listenerCount();
};

}  // namespace talon
