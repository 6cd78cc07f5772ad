// Draws the content's pictures: `make_pictures DIR` writes every one as DIR/NAME.png.
#include "platform/media/Png.h"
#include "tools/pictures/Pictures.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    // Exit status 2 means wrong arguments, 1 a file that could not be written.
    if (argc != 2) {
        std::cerr << "usage: make_pictures DIR   (the content's pictures folder)\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    for (const auto& picture : talon::pictures::drawAll()) {
        const auto png = talon::Png::encode(picture.image);
        const auto file = dir / (picture.name + ".png");
        // Replaces an existing file but does not create DIR.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // A failed open leaves the stream in a failed state and `write` then does nothing, so this
        // check catches a missing folder too. Pictures written before the failure stay in place.
        if (!out) {
            std::cerr << "make_pictures: " << file.string() << ": cannot be written\n";
            return 1;
        }
        std::cout << file.string() << " " << picture.image.width << "x" << picture.image.height << '\n';
    }
    return 0;
}
