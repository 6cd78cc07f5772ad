/*
 * Spins the object at a constant rate, scaled by frame time so that the speed does not depend on
 * the frame rate.
 */
#include "player/GroundRotate.h"

#include "platform/core/Clock.h"
#include "platform/core/TypeRegistry.h"

namespace talon {

void GroundRotate::OnFrame() { object().rotate(Vec3(0, kDegreesPerSecond * Time::deltaTime(), 0), true); }

void GroundRotate::Register() { TypeRegistry::instance().add<GroundRotate>("GroundRotate"); }

}  // namespace talon
