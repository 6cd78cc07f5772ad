#pragma once

#include "platform/media/Image.h"

#include <string>
#include <vector>

namespace talon::pictures {

/// One picture of the game's content: its sprite name (`content/pictures/NAME.png`) and pixels.
struct Picture {
    std::string name;
    Image image;
};

/// Every picture the content ships, drawn from code: buttons, panels, bars, the coin, the bird
/// skins and portraits, icons, the logo, the menu background and the minimap. The same code
/// always draws the same pixels.
std::vector<Picture> drawAll();

}  // namespace talon::pictures
