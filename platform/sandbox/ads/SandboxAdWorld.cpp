/*
 * Keeps time for the sandbox ads and runs their delayed actions. after queues an action on the
 * world's own clock; advance, called from beginFrame in a game frame and from coveredFrame in a
 * held one, moves that clock and runs what is due. Changes to the networks' behaviour pass through
 * changeInto, whether they come from the settings, a scenario step or a mere check, so the same
 * rules apply to them.
 */
#include "platform/sandbox/ads/SandboxAdWorld.h"

#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Excerpt.h"
#include "platform/core/Trace.h"

#include <algorithm>
#include <stdexcept>

namespace talon {

// The clock is kept by reference and read at each beginFrame, so it must outlive the world.
SandboxAdWorld::SandboxAdWorld(const nlohmann::json& settings, const std::string& where, const Clock& clock) : clock_(clock) {
    applyChange(settings, where);
}

std::size_t SandboxAdWorld::indexOf(std::string_view network) const {
    for (std::size_t i = 0; i < networkNames.size(); ++i)
        if (networkNames[i] == network) return i;
    throw std::invalid_argument("no sandbox ad network \"" + std::string(network) + "\"");
}

void SandboxAdWorld::applyChange(const nlohmann::json& change, const std::string& where) {
    // changeInto can throw with some networks already changed, so it works on a copy that replaces
    // the real behaviours only once the whole change has passed.
    auto next = behaviours_;
    changeInto(next, change, where);
    behaviours_ = std::move(next);
}

void SandboxAdWorld::checkChange(const nlohmann::json& change, const std::string& where) {
    // Starts from default behaviours, so the result does not depend on the state of a running
    // sandbox.
    std::array<SandboxNetworkBehaviour, 4> scratch;
    changeInto(scratch, change, where);
}

void SandboxAdWorld::changeInto(std::array<SandboxNetworkBehaviour, 4>& behaviours, const nlohmann::json& change,
                                const std::string& where) {
    if (!change.is_object()) throw ContentError(where + ": expected an object of ad networks, got " + excerptOf(change));
    for (const auto& [name, value] : change.items()) {
        auto it = std::find(networkNames.begin(), networkNames.end(), name);
        if (it == networkNames.end())
            throw ContentError(where + "/" + pointerKey(name) + ": unknown ad network (admob, facebook, unityads or applovin)");
        behaviours[static_cast<std::size_t>(it - networkNames.begin())].apply(value, where + "/" + name);
    }
}

const SandboxNetworkBehaviour& SandboxAdWorld::behaviour(std::string_view network) const { return behaviours_[indexOf(network)]; }

bool SandboxAdWorld::nextFill(std::string_view network) { return behaviours_[indexOf(network)].fill.next(); }

void SandboxAdWorld::after(double delay, std::function<void()> action, bool whileCovered) {
    // A negative delay counts as 0. Nothing runs here, even with no delay: the action waits for
    // advance. The order number settles ties between equal times.
    due_.push_back({now_ + std::max(0.0, delay), nextOrder_++, whileCovered, std::move(action)});
}

void SandboxAdWorld::record(std::string_view network, std::string_view kind, std::string_view action, std::string_view unit) {
    Trace::record("ad", {{"network", network}, {"kind", kind}, {"action", action}, {"unit", unit}});
}

void SandboxAdWorld::coveredFrame(float unscaledDt) { advance(unscaledDt, true); }

void SandboxAdWorld::beginFrame() { advance(clock_.unscaledDeltaTime, false); }

void SandboxAdWorld::advance(double seconds, bool covered) {
    now_ += seconds;
    // What runs may queue more that is already due (an ad's close queues its callbacks).
    for (;;) {
        auto next = due_.end();
        for (auto it = due_.begin(); it != due_.end(); ++it) {
            // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0,
            // and without it an action due at 1.0 would wait one more frame. Entries passed over
            // while covered stay queued for a later game frame.
            if (it->at > now_ + 1e-9 || (covered && !it->whileCovered)) continue;
            // The earliest time wins, then the lowest order: of entries (2.0, 5), (1.5, 7) and
            // (1.5, 3), the last one runs first.
            if (next == due_.end() || it->at < next->at || (it->at == next->at && it->order < next->order)) next = it;
        }
        if (next == due_.end()) return;
        // Taken out of the queue before it runs, because the action may call after, which can
        // reallocate due_ and invalidate the iterator.
        auto action = std::move(next->action);
        due_.erase(next);
        // With no current engine the action is called directly, and an exception from it reaches
        // the caller of advance.
        if (Engine* engine = Engine::currentOrNull())
            engine->guarded("ad network callback", action);
        else
            action();
    }
}

}  // namespace talon
