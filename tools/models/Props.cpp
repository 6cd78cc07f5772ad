// Things of the level that do not move: items to pick up, nests, stalls, stones, the home oak.
#include "tools/models/Models.h"

namespace talon::models {

void addProps(std::vector<ModelFile>&) {}

}  // namespace talon::models
