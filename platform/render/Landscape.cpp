/*
 * Registers the landscape component by binding its names straight to public members, so a written
 * value passes through no setter of this class.
 */
#include "platform/render/Landscape.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace talon {

void Landscape::Register() {
    TypeRegistry::instance()
        .add<Landscape>("Landscape")
        .field("ground", &Landscape::ground)
        .field("water", &Landscape::water)
        .field("seed", &Landscape::seed)
        .field("keepClear", &Landscape::keepClear)
        .field("clearRadius", &Landscape::clearRadius);
}

}  // namespace talon
