/*
 * Gathers the sandbox services into one list and registers the ad sandbox's scenario step.
 */
#include "platform/sandbox/Sandboxes.h"

#include "platform/runtime/StepRegistry.h"
#include "platform/sandbox/ads/AdSandbox.h"
#include "platform/sandbox/analytics/SandboxAnalytics.h"
#include "platform/sandbox/update/SandboxUpdateStore.h"

namespace talon {

std::vector<RuntimeService> allSandboxes() { return {SandboxAnalytics::service(), SandboxUpdateStore::service(), AdSandbox::service()}; }

// StepRegistry::add throws when a name is taken, so repeated registration has to go through
// addLibrary, which skips it.
void registerSandboxSteps() { StepRegistry::instance().add(AdSandbox::step()); }

}  // namespace talon
