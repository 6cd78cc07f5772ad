#pragma once

// tinygltf, built into this library with only what models need: no image decoding (textures
// are not drawn), no image writing, and no file system, so a model never opens another file.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <algorithm>
#include <fstream>
#include <tiny_gltf.h>
