/*
 * Makes the marker and its hint text known to the type registry.
 */
#include "platform/ui/TouchOnly.h"

#include "platform/core/TypeRegistry.h"

namespace talon {

void TouchOnly::Register() { TypeRegistry::instance().add<TouchOnly>("TouchOnly").field("keyHint", &TouchOnly::keyHint); }

}  // namespace talon
