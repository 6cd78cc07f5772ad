/*
 * Takes one simulated ad through its states, using the ad world's queue for load delay and screen
 * time. A load queues its outcome; a full-screen show covers the game and queues its close, which
 * in turn queues the reward and closed callbacks. Queued work holds the slot weakly and looks at
 * its state again when it runs, so callbacks for a slot that is gone or destroyed are dropped.
 */
#include "platform/sandbox/ads/SandboxAdSlot.h"

#include "platform/core/Trace.h"
#include "platform/sandbox/ads/SandboxAdWorld.h"
#include "platform/sandbox/ads/SandboxHandlers.h"

namespace talon {

std::shared_ptr<SandboxAdSlot> SandboxAdSlot::create(std::weak_ptr<SandboxAdWorld> world, std::string network, std::string kind, std::string unit,
                                                     bool recordInit) {
    std::shared_ptr<SandboxAdSlot> slot(new SandboxAdSlot(std::move(world), std::move(network), std::move(kind), std::move(unit)));
    if (recordInit) slot->record("init");
    return slot;
}

SandboxAdSlot::SandboxAdSlot(std::weak_ptr<SandboxAdWorld> world, std::string network, std::string kind, std::string unit)
    : world_(std::move(world)), network_(std::move(network)), kind_(std::move(kind)), unit_(std::move(unit)) {}

void SandboxAdSlot::record(const char* action) const { SandboxAdWorld::record(network_, kind_, action, unit_); }

// Goes through the world's queue even with no delay, so a handler does not re-enter the method
// that raised it. As an ordinary entry it is skipped while the game is covered.
void SandboxAdSlot::deliver(std::function<void(SandboxAdSlot&)> callback, std::shared_ptr<void> keep) {
    auto world = world_.lock();
    if (!world) return;
    std::weak_ptr<SandboxAdSlot> self = weak_from_this();
    world->after(0, [self, keep = std::move(keep), callback = std::move(callback)] {
        if (auto slot = self.lock(); slot && slot->state_ != State::Destroyed) callback(*slot);
    });
}

bool SandboxAdSlot::onScreen() const { return fullScreen() ? state_ == State::Showing : bannerVisible_; }

void SandboxAdSlot::load() {
    auto world = world_.lock();
    if (!world || state_ == State::Destroyed) return;
    record("load");
    if (state_ == State::Showing) {
        deliver([](SandboxAdSlot& s) {
            s.record("failed");
            callHandler(s.events.failed, "the ad is on screen");
        });
        return;
    }
    state_ = State::Loading;
    // The new number makes an outcome still queued for an earlier request stale: with request 1
    // pending, a second load sets 2 and the first lambda returns without effect.
    const std::uint64_t request = ++request_;
    // The fill is drawn now, not when the delay ends, so overlapping requests take pattern letters
    // in call order. An empty unit short-circuits and uses up no letter.
    const bool fills = !unit_.empty() && world->nextFill(network_);
    std::weak_ptr<SandboxAdSlot> self = weak_from_this();
    world->after(world->behaviour(network_).loadDelaySeconds, [self, keep = owner_.lock(), request, fills] {
        auto slot = self.lock();
        // A later request, a show or a destroy has overtaken this one.
        if (!slot || slot->request_ != request || slot->state_ != State::Loading) return;
        if (fills) {
            slot->state_ = State::Loaded;
            if (slot->kind_ == "banner") slot->bannerVisible_ = true;
            slot->record("loaded");
            callHandler(slot->events.loaded);
        } else {
            slot->state_ = State::Idle;
            slot->record("failed");
            callHandler(slot->events.failed, std::string(slot->unit_.empty() ? "Invalid request: no ad unit id" : "No fill"));
        }
    });
}

bool SandboxAdSlot::show() {
    auto world = world_.lock();
    if (!world || state_ == State::Destroyed) return false;
    record("show");
    // A refusal raises no event; the caller learns of it from the return value. An ad refused
    // because another covers the game stays Loaded and can be shown later.
    if (state_ != State::Loaded || !fullScreen() || world->covering()) {
        record("failed");
        return false;
    }
    const SandboxNetworkBehaviour& behaviour = world->behaviour(network_);
    const bool finished = kind_ != "rewarded" || behaviour.rewardedFinished;
    state_ = State::Showing;
    world->cover();
    Trace::narrate("Ad shown: " + network_ + " " + kind_);
    auto keep = owner_.lock();
    deliver([](SandboxAdSlot& s) { callHandler(s.events.opened); }, keep);
    std::weak_ptr<SandboxAdSlot> self = weak_from_this();
    std::weak_ptr<SandboxAdWorld> weakWorld = world_;
    // Must run while covered, since ordinary entries are skipped then. It uncovers before looking
    // at the slot, so the game resumes even if the slot was destroyed or released.
    world->after(
        behaviour.showSeconds,
        [self, weakWorld, keep, finished] {
            if (auto w = weakWorld.lock()) w->uncover();
            if (auto slot = self.lock()) slot->close(finished, keep);
        },
        true);
    return true;
}

void SandboxAdSlot::close(bool finished, std::shared_ptr<void> keep) {
    if (state_ == State::Destroyed) return;
    // Idle is set before the callbacks run, so a handler can already load the next ad.
    state_ = State::Idle;
    deliver(
        [finished](SandboxAdSlot& s) {
            if (finished && s.kind_ == "rewarded") {
                s.record("reward");
                callHandler(s.events.rewarded);
            }
            // The reward handler may have destroyed the slot, and deliver checked that only before
            // this callback began.
            if (s.state_ == State::Destroyed) return;
            s.record("closed");
            callHandler(s.events.closed, finished);
        },
        std::move(keep));
}

void SandboxAdSlot::hide() {
    if (!bannerVisible_) return;
    bannerVisible_ = false;
    record("closed");
}

void SandboxAdSlot::destroy() {
    if (state_ == State::Destroyed) return;
    hide();
    // An ad on screen keeps its cover until its time is up; only its callbacks are gone.
    state_ = State::Destroyed;
    events = {};
}

}  // namespace talon
