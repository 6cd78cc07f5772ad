#pragma once

#include "platform/render/Model.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>

namespace talon {

/// A model file that cannot be drawn; the text says why ("accessor 3 reaches past its buffer
/// view", "cannot be read (missing or not a file)").
class ModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// glTF 2.0 models, read through tinygltf and then checked by bounds before anything is used:
/// every buffer view lies inside its buffer, every accessor inside its view, every index below
/// its vertex count, every node, mesh, material and sampler index in range, the node tree a
/// tree. A file that claims more data than it holds is refused, never read past its end.
///
/// Read: triangles (POSITION, NORMAL or flat normals made from the faces, COLOR_0), each
/// material's base colour, KHR_materials_variants, the node tree of the default scene and the
/// animations (translation, rotation and scale; linear, step, or cubic spline read as linear
/// between its values). Not read: textures, skins, morph targets, cameras, lights. External
/// files are never opened: a .glb carries its own buffer.
namespace ModelFile {

/// Most bytes a model file may have; more is refused before reading.
constexpr std::uintmax_t kMostBytes = 32u << 20;

/// The model in `bytes` (a .glb, or a .gltf whose buffers are data: URIs). Throws ModelError.
ModelData read(std::span<const std::uint8_t> bytes);
/// The model in `file`. Throws ModelError naming what is wrong (not the file: callers do).
ModelData load(const std::filesystem::path& file);

}  // namespace ModelFile

}  // namespace talon
