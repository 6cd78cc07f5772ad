#pragma once

#include <memory>

namespace talon {

class Runtime;
struct RuntimeService;
struct StepKind;
class SandboxAdWorld;
class SandboxAdMob;
class SandboxUnityAds;
class SandboxAppLovin;
class SandboxAudienceNetwork;

/// The sandbox ad networks of a runtime: installed as the AdMob, Unity Ads, AppLovin and
/// Audience Network ports from the settings ("ads_sandbox"), taking part in the frame, covering
/// the game while a full-screen ad is on screen, and changed by a scenario's "ads" steps.
class AdSandbox {
public:
    /// The sandbox as a service for `RuntimeOptions::services`.
    static RuntimeService service();
    /// The "ads" scenario step, which changes the networks of the run's sandbox from then on.
    static StepKind step();

    /// Builds the sandbox of `runtime` and installs it; throws ContentError for bad settings,
    /// and then nothing is installed.
    static void install(Runtime& runtime);
    static void uninstall(Runtime& runtime);

    /// The sandbox of the current context, or nullptr.
    static AdSandbox* current();

    SandboxAdWorld& world() { return *world_; }
    SandboxAdMob& admob() { return *admob_; }
    SandboxUnityAds& unityAds() { return *unity_; }
    SandboxAppLovin& appLovin() { return *applovin_; }
    SandboxAudienceNetwork& audienceNetwork() { return *audience_; }

    ~AdSandbox();

private:
    AdSandbox() = default;
    std::shared_ptr<SandboxAdWorld> world_;
    std::unique_ptr<SandboxAdMob> admob_;
    std::unique_ptr<SandboxUnityAds> unity_;
    std::unique_ptr<SandboxAppLovin> applovin_;
    std::unique_ptr<SandboxAudienceNetwork> audience_;
    Runtime* runtime_ = nullptr;
};

}  // namespace talon
