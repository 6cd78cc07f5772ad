/*
 * Gives a runtime four simulated ad networks that share one SandboxAdWorld. Installing checks the
 * settings, builds the world and networks, then publishes them as service ports, engine system,
 * game cover and behaviour handler. Sandboxes form a stack through previous_, so removing the
 * newest puts the ports and cover of the one below back in place.
 */
#include "platform/services/ads/AdSandbox.h"

#include "platform/runtime/GameCover.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/ads/AdMob.h"
#include "platform/services/ads/AppLovin.h"
#include "platform/services/ads/AudienceNetwork.h"
#include "platform/services/ads/SandboxAdMob.h"
#include "platform/services/ads/SandboxAdWorld.h"
#include "platform/services/ads/SandboxAppLovin.h"
#include "platform/services/ads/SandboxAudienceNetwork.h"
#include "platform/services/ads/SandboxUnityAds.h"
#include "platform/services/ads/UnityAds.h"

namespace talon {
namespace {

AdSandbox*& installed() {
    static AdSandbox* sandbox = nullptr;
    return sandbox;
}

}  // namespace

// The flag keeps repeated calls from registering the hooks twice, which would install two
// sandboxes per runtime.
void AdSandbox::addToEveryRuntime() {
    static bool added = false;
    if (added) return;
    added = true;
    Runtime::addServiceHooks(&AdSandbox::install, &AdSandbox::uninstall);
}

AdSandbox* AdSandbox::current() { return installed(); }

void AdSandbox::install(Runtime& runtime) {
    // Bad settings throw here, before anything is installed. Each value is checked alone first, so
    // the error names the file or scenario that set it.
    const Settings& settings = runtime.settings();
    for (const auto& [network, values] : settings.at("/ads_sandbox").items())
        for (const auto& [key, value] : values.items()) {
            const std::string at = "/ads_sandbox/" + network;
            // Applied to a temporary that is thrown away, so this only validates; a bad key under
            // network "unityads" is reported with its source and "/ads_sandbox/unityads".
            SandboxNetworkBehaviour{}.apply({{key, value}}, settings.sourceOf(at + "/" + key) + ": " + at);
        }
    auto world = std::make_shared<SandboxAdWorld>(settings.at("/ads_sandbox"), settings.sourceOf("/ads_sandbox") + ": /ads_sandbox",
                                                  runtime.engine().clock());
    std::unique_ptr<AdSandbox> sandbox(new AdSandbox());
    sandbox->world_ = std::move(world);
    sandbox->admob_ = std::make_unique<SandboxAdMob>(sandbox->world_);
    sandbox->unity_ = std::make_unique<SandboxUnityAds>(sandbox->world_);
    sandbox->applovin_ = std::make_unique<SandboxAppLovin>(sandbox->world_);
    sandbox->audience_ = std::make_unique<SandboxAudienceNetwork>(sandbox->world_);
    sandbox->runtime_ = &runtime;
    // Remembered before installed() changes, as the destructor restores from it.
    sandbox->previous_ = installed();

    AdMob::install(sandbox->admob_.get());
    UnityAds::install(sandbox->unity_.get());
    AppLovin::install(sandbox->applovin_.get());
    AudienceNetwork::install(sandbox->audience_.get());
    runtime.engine().addSystem(*sandbox->world_);
    GameCover::install(sandbox->world_.get());
    // The handler holds a bare pointer to the world, so it must be cleared before the world goes.
    runtime.setAdsBehaviourHandler([world = sandbox->world_.get()](const nlohmann::json& change, const std::string& where) { world->applyChange(change, where); });
    // Ownership passes to the installed() pointer, and uninstall deletes it.
    installed() = sandbox.release();
}

void AdSandbox::uninstall(Runtime& runtime) {
    AdSandbox* sandbox = installed();
    // Only the newest sandbox is matched, so runtimes must be uninstalled in reverse order of
    // installation.
    if (!sandbox || sandbox->runtime_ != &runtime) return;
    installed() = sandbox->previous_;
    delete sandbox;
}

// Runs while the world and networks still exist, so each outside pointer to them is withdrawn or
// replaced before the members are destroyed.
AdSandbox::~AdSandbox() {
    runtime_->setAdsBehaviourHandler({});
    // A cover that someone else has installed since is not cleared here.
    if (GameCover::installed() == world_.get()) GameCover::install(nullptr);
    runtime_->engine().removeSystem(*world_);
    AdMob::install(previous_ ? previous_->admob_.get() : nullptr);
    UnityAds::install(previous_ ? previous_->unity_.get() : nullptr);
    AppLovin::install(previous_ ? previous_->applovin_.get() : nullptr);
    AudienceNetwork::install(previous_ ? previous_->audience_.get() : nullptr);
    if (previous_) GameCover::install(previous_->world_.get());
}

}  // namespace talon
