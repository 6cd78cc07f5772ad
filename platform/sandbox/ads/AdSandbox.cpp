/*
 * Builds the ad networks of a runtime around one shared SandboxAdWorld and publishes them through
 * the runtime's Context. install checks the settings, creates the world and the networks over it,
 * and leaves the finished sandbox in the context; uninstall takes it out again and deletes it. The
 * "ads" step finds the sandbox in the context of its run and passes the change on to the world.
 */
#include "platform/sandbox/ads/AdSandbox.h"

#include "platform/core/Json.h"
#include "platform/runtime/GameCover.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepKind.h"
#include "platform/sandbox/ads/SandboxAdMob.h"
#include "platform/sandbox/ads/SandboxAdWorld.h"
#include "platform/sandbox/ads/SandboxAppLovin.h"
#include "platform/sandbox/ads/SandboxAudienceNetwork.h"
#include "platform/sandbox/ads/SandboxUnityAds.h"
#include "platform/services/ads/AdMob.h"
#include "platform/services/ads/AppLovin.h"
#include "platform/services/ads/AudienceNetwork.h"
#include "platform/services/ads/UnityAds.h"

namespace talon {

RuntimeService AdSandbox::service() { return {&AdSandbox::install, &AdSandbox::uninstall}; }

AdSandbox* AdSandbox::current() { return Context::current().find<AdSandbox>(); }

void AdSandbox::install(Runtime& runtime) {
    // Bad settings throw here, before anything is installed. Each value is checked alone first, so
    // the error names the file or scenario that set it.
    const Settings& settings = runtime.settings();
    for (const auto& [network, values] : settings.at("/ads_sandbox").items())
        for (const auto& [key, value] : values.items()) {
            const std::string at = "/ads_sandbox/" + network;
            // Applied to a temporary behaviour, one key at a time, because two keys of the same
            // network can come from different sources.
            SandboxNetworkBehaviour{}.apply({{key, value}}, settings.sourceOf(at + "/" + key) + ": " + at);
        }
    // The constructor goes through the settings again as a whole, which also refuses unknown
    // network names; the loop above does not look at those.
    auto world = std::make_shared<SandboxAdWorld>(settings.at("/ads_sandbox"), settings.sourceOf("/ads_sandbox") + ": /ads_sandbox",
                                                  runtime.engine().clock());
    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<AdSandbox> sandbox(new AdSandbox());
    sandbox->world_ = std::move(world);
    sandbox->admob_ = std::make_unique<SandboxAdMob>(sandbox->world_);
    sandbox->unity_ = std::make_unique<SandboxUnityAds>(sandbox->world_);
    sandbox->applovin_ = std::make_unique<SandboxAppLovin>(sandbox->world_);
    sandbox->audience_ = std::make_unique<SandboxAudienceNetwork>(sandbox->world_);
    // The destructor reaches the context and the engine through this pointer, so the runtime must
    // outlive the sandbox.
    sandbox->runtime_ = &runtime;

    Context& context = runtime.context();
    context.provide<AdMob>(sandbox->admob_.get());
    context.provide<UnityAds>(sandbox->unity_.get());
    context.provide<AppLovin>(sandbox->applovin_.get());
    context.provide<AudienceNetwork>(sandbox->audience_.get());
    runtime.engine().addSystem(*sandbox->world_);
    context.provide<GameCover>(sandbox->world_.get());
    // The context holds a plain pointer, so from here on only uninstall frees the sandbox.
    context.provide<AdSandbox>(sandbox.release());
}

// The key name is left empty because StepRegistry::add fills it in. checkChange runs when the
// scenario is read, the lambda when the step is applied.
StepKind AdSandbox::step() {
    return {"ads",
            {"", StepKey::Type::Object, "{NETWORK: {...}}"},
            {},
            "changes the sandbox ad networks' behaviour from now on (see [ads.md](ads.md))",
            [](StepRun& run, const ScenarioStep& step) {
                AdSandbox* sandbox = run.runtime().context().find<AdSandbox>();
                if (!sandbox) throw std::runtime_error("this run hosts no sandbox ad networks");
                // The same path that StepRegistry::read hands to the check, so an error points to
                // the same place at either time.
                sandbox->world().applyChange(step.args["ads"], step.where + "/ads");
            },
            &SandboxAdWorld::checkChange};
}

// provide hands back the pointer it replaces; with no sandbox installed that is null, and the
// delete does nothing.
void AdSandbox::uninstall(Runtime& runtime) { delete runtime.context().provide<AdSandbox>(nullptr); }

// The body runs before the members are destroyed, so the context and the engine let go of the
// world and the networks while these still exist.
AdSandbox::~AdSandbox() {
    Context& context = runtime_->context();
    context.provide<GameCover>(nullptr);
    runtime_->engine().removeSystem(*world_);
    context.provide<AdMob>(nullptr);
    context.provide<UnityAds>(nullptr);
    context.provide<AppLovin>(nullptr);
    context.provide<AudienceNetwork>(nullptr);
}

}  // namespace talon
