#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/services/update/UpdateClient.h"

#include <memory>
#include <vector>

namespace talon {

struct RuntimeService;

/// The app store of this runtime. It answers at the start of the next frame, as the setting
/// "/update/result" says: "available" (an update is offered), "not_available", or "error" (the
/// request fails: no store or no network). An immediate flow started for an offered update ends
/// Canceled (nobody goes through the store's page in this runtime); one started without an
/// offered update fails with UpdateUnavailable.
class SandboxUpdateStore : public UpdateClient, public EngineSystem {
public:
    std::shared_ptr<AppUpdateInfoOperation> requestUpdateInfo() override;
    std::shared_ptr<AppUpdateFlowOperation> startUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options) override;

    /// Answers the requests made before this frame.
    void beginFrame() override;

    /// A flow started with startUpdate, as it was asked for.
    struct StartedFlow {
        AppUpdateInfo info;
        AppUpdateOptions options;
    };
    /// Every flow started in this runtime, in order.
    const std::vector<StartedFlow>& startedFlows() const { return started_; }

    /// A store of this kind as a service for `RuntimeOptions::services`.
    static RuntimeService service();

private:
    struct PendingFlow {
        std::shared_ptr<AppUpdateFlowOperation> operation;
        AppUpdateInfo info;
    };
    std::vector<std::shared_ptr<AppUpdateInfoOperation>> infoRequests_;
    std::vector<PendingFlow> flows_;
    std::vector<StartedFlow> started_;
};

}  // namespace talon
