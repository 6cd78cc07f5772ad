// Synthesises the content's sounds: `make_sounds DIR` writes every clip as DIR/NAME.wav.
#include "tools/sounds/Sounds.h"

#include <filesystem>
#include <fstream>
#include <iostream>

// Returns 2 on a wrong argument count and 1 at the first clip that fails, leaving the clips
// written before it in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sounds DIR   (the content's sounds folder)\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    for (const auto& sound : talon::sounds::makeAll()) {
        const auto bytes = talon::sounds::wav(sound.samples);
        const auto file = dir / (sound.name + ".wav");
        // Binary mode stops Windows from expanding each 0x0A byte in the samples to 0x0D 0x0A.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open also lands here, since it sets the stream's fail state and the write then
        // does nothing.
        if (!out) {
            std::cerr << "make_sounds: " << file.string() << ": cannot be written\n";
            return 1;
        }
        std::cout << file.string() << " " << sound.samples.size() << " samples\n";
    }
    return 0;
}
