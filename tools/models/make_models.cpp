// Builds the content's models: `make_models DIR` writes every one as DIR/NAME.glb.
#include "tools/models/Models.h"

#include <filesystem>
#include <fstream>
#include <iostream>

// Encodes each built model in memory, writes its file and reports its size; the first failed write
// ends the run with code 1, and files already written stay.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_models DIR   (the content's models folder)\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    for (const auto& model : talon::models::buildAll()) {
        const auto bytes = talon::models::writeGlb(model.document);
        const auto file = dir / (model.name + ".glb");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // One test covers both steps: a failed open sets the stream's fail state, which the write
        // leaves set.
        if (!out) {
            std::cerr << "make_models: " << file.string() << ": cannot be written\n";
            return 1;
        }
        // Geometry is counted as unindexed, three vertices a triangle.
        std::size_t triangles = 0;
        for (const auto& mesh : model.document.meshes)
            for (const auto& p : mesh.primitives) triangles += p.geometry.vertices().size() / 3;
        std::cout << file.string() << " " << triangles << " triangles, " << bytes.size() << " bytes\n";
    }
    return 0;
}
