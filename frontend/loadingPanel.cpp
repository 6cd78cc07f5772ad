/*
 * Resets the time scale and books the removal of its own object, both once, at start.
 */
#include "frontend/loadingPanel.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace talon {

void loadingPanel::OnBegin() {
    // Comes with the delayed removal: that delay is game time, which a scale left at 0 would stop.
    Time::setTimeScale(1);
    Engine::current().destroy(object(), 7);
}

void loadingPanel::Register() { TypeRegistry::instance().add<loadingPanel>("loadingPanel"); }

}  // namespace talon
