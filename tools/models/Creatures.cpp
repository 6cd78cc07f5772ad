// Creatures on four (or six) legs: the prey and the hunters of the level, the traders, the
// carcasses.
#include "tools/models/Models.h"
#include "tools/models/Rig.h"

namespace talon::models {

void addCreatures(std::vector<ModelFile>&) {}

}  // namespace talon::models
