/*
 * Keeps two placements loaded by itself: the first successful initialisation creates and loads
 * them, a failed load is retried after a pause, and a closed ad is followed by a new load. A show
 * parks the game's result callback under the placement name until the slot's closed event collects
 * it.
 */
#include "platform/sandbox/ads/SandboxUnityAds.h"

#include "platform/sandbox/ads/SandboxAdSlot.h"
#include "platform/sandbox/ads/SandboxAdWorld.h"
#include "platform/sandbox/ads/SandboxHandlers.h"

namespace talon {

// The handlers capture this, and a slot can outlive this object through a pointer obtained from
// placement().
SandboxUnityAds::~SandboxUnityAds() {
    for (auto& [name, slot] : placements_) slot->events = {};
}

void SandboxUnityAds::initialize(const std::string& gameId, bool testMode) {
    SandboxAdWorld::record("unityads", "video", "init", gameId);
    if (gameId.empty()) {
        SandboxAdWorld::record("unityads", "video", "failed", gameId);
        return;
    }
    // The test mode follows the latest call with a non-empty id, while gameId_ keeps the first
    // such id.
    testMode_ = testMode;
    // Initialising again keeps the placements already loading or loaded.
    if (!gameId_.empty()) return;
    gameId_ = gameId;
    for (const char* name : {defaultPlacement, rewardedPlacement}) {
        auto slot = SandboxAdSlot::create(world_, "unityads", name == rewardedPlacement ? "rewarded" : "video", name, false);
        placements_[name] = slot;
        watch(slot);
        slot->load();
    }
}

void SandboxUnityAds::watch(const std::shared_ptr<SandboxAdSlot>& slot) {
    std::weak_ptr<SandboxAdSlot> weak = slot;
    const std::string name = slot->unit();
    // The retry holds just the slot, not this object. It loads only from Idle, so a load or show
    // begun in the meantime is not disturbed.
    slot->events.failed = [this, weak](const std::string&) {
        if (auto world = world_.lock())
            world->after(retrySeconds, [weak] {
                if (auto s = weak.lock(); s && s->state() == SandboxAdSlot::State::Idle) s->load();
            });
    };
    // The result is taken out before it is called, so a handler that calls show() cannot have its
    // new entry erased. The reload also comes first, so the placement is already Loading when the
    // handler runs.
    slot->events.closed = [this, weak, name](bool finished) {
        auto result = std::move(results_[name]);
        results_.erase(name);
        if (auto s = weak.lock()) s->load();
        callHandler(result, finished ? UnityShowResult::Finished : UnityShowResult::Skipped);
    };
}

std::shared_ptr<SandboxAdSlot> SandboxUnityAds::placement(const std::optional<std::string>& name) const {
    auto it = placements_.find(name.value_or(defaultPlacement));
    return it == placements_.end() ? nullptr : it->second;
}

bool SandboxUnityAds::isReady(const std::optional<std::string>& name) const {
    auto slot = placement(name);
    return slot && slot->isLoaded();
}

void SandboxUnityAds::show(const std::optional<std::string>& name, std::function<void(UnityShowResult)> result) {
    auto slot = placement(name);
    const std::string shown = name.value_or(defaultPlacement);
    if (slot && slot->show()) {
        // Storing the result after show() is in time, because the closed event comes through the
        // world's queue and not from inside show().
        results_[shown] = std::move(result);
        return;
    }
    if (!slot) {
        SandboxAdWorld::record("unityads", "video", "show", shown);
        SandboxAdWorld::record("unityads", "video", "failed", shown);
    }
    // Failure is also reported through the queue, not inside this call. An empty result is
    // filtered out because calling an empty std::function throws.
    if (auto world = world_.lock(); world && result)
        world->after(0, [result = std::move(result)] { result(UnityShowResult::Failed); });
}

void SandboxUnityAds::setMetaData(const std::string& category, const std::string& key, const std::string& value) {
    metaData_[category + "." + key] = value;
}

std::string SandboxUnityAds::metaData(const std::string& category, const std::string& key) const {
    auto it = metaData_.find(category + "." + key);
    return it == metaData_.end() ? std::string() : it->second;
}

}  // namespace talon
