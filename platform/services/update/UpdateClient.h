#pragma once

#include "platform/services/ServicePort.h"
#include "platform/services/update/StoreOperation.h"

#include <memory>

namespace talon {

/// The app store's in-app update client.
class UpdateClient : public ServicePort<UpdateClient> {
public:
    static constexpr const char* portName = "UpdateClient";
    virtual ~UpdateClient() = default;

    /// Asks whether a newer version is offered; returns at once with the pending answer.
    virtual std::shared_ptr<AppUpdateInfoOperation> requestUpdateInfo() = 0;
    /// Starts the store's update flow for `info`; the operation ends when the flow does.
    virtual std::shared_ptr<AppUpdateFlowOperation> startUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options) = 0;
};

}  // namespace talon
