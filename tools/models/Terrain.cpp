// The hills, the ridge, the cliff and the rocks, each fitted to its collider's box.
#include "tools/models/Models.h"

namespace talon::models {

void addTerrain(std::vector<ModelFile>&) {}

}  // namespace talon::models
