#pragma once

#include "tools/models/Glb.h"

#include <string>
#include <vector>

namespace talon::models {

/// One model of the game's content: its name (`content/models/NAME.glb`) and what it holds.
struct ModelFile {
    std::string name;
    Document document;
};

/// Every model the content ships, built from code: the same code always builds the same bytes.
/// Each family of models lives in a file of its own and adds its models here (Models.cpp).
std::vector<ModelFile> buildAll();

/// The families (one source file each). A family appends its models to `out`.
void addBirds(std::vector<ModelFile>& out);
void addCreatures(std::vector<ModelFile>& out);
void addProps(std::vector<ModelFile>& out);
void addTerrain(std::vector<ModelFile>& out);
/// Grass, flowers, bushes, stones and trees that the window scatters over the land.
void addDecorations(std::vector<ModelFile>& out);

}  // namespace talon::models
