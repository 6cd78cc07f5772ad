/*
 * Gathers every family's models into one list, in the order of the calls.
 */
#include "tools/models/Models.h"

namespace talon::models {

std::vector<ModelFile> buildAll() {
    std::vector<ModelFile> out;
    addBirds(out);
    addCreatures(out);
    addProps(out);
    addTerrain(out);
    addDecorations(out);
    return out;
}

}  // namespace talon::models
