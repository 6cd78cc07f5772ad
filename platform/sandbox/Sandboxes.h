#pragma once

#include "platform/runtime/Runtime.h"

#include <vector>

namespace talon {

/// Every sandbox service, in the order a runtime installs them: analytics and crash reporting,
/// the update store, the ad networks. What the app puts in `RuntimeOptions::services` when no
/// real SDK is there.
std::vector<RuntimeService> allSandboxes();

/// Adds the scenario steps of the sandbox services to the StepRegistry (StepRegistry::addLibrary).
void registerSandboxSteps();

}  // namespace talon
