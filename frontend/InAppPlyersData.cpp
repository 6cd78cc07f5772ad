/*
 * Registers the component and its one field, so that content can fill the list by name.
 */
#include "frontend/InAppPlyersData.h"

#include "platform/core/TypeRegistry.h"

namespace talon {

void InAppPlyersData::Register() {
    TypeRegistry::instance().add<InAppPlyersData>("InAppPlyersData").field("playerData", &InAppPlyersData::playerData);
}

}  // namespace talon
