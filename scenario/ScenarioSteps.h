#pragma once

#include "platform/runtime/StepRegistry.h"

namespace talon {

/// Adds the runner's own step kinds (click, press, ..., screenshot) to the StepRegistry.
void registerScenarioSteps();

/// The registry with every step kind a run of this program knows: the runner's own and the
/// sandbox services'. What the scenario reader and the runner use.
const StepRegistry& scenarioSteps();

}  // namespace talon
