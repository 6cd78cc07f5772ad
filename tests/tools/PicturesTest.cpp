// The content's pictures are what the generator draws, so a change to either shows here.
#include "platform/media/Png.h"
#include "tools/pictures/Pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

namespace fs = std::filesystem;
const fs::path kPictures = fs::path(TALON_SOURCE_DIR) / "content/pictures";

// Checks both directions: the first loop catches a drawing whose file is missing or stale, the
// last one a file that no drawing accounts for. A missing file ends the test at once, while the
// other mismatches are collected, so one run can report several pictures.
TEST(PicturesTest, EveryShippedPictureIsTheGeneratorsDrawing) {
    std::set<std::string> drawn;
    for (const auto& picture : talon::pictures::drawAll()) {
        drawn.insert(picture.name);
        std::ifstream in(kPictures / (picture.name + ".png"), std::ios::binary);
        ASSERT_TRUE(in) << picture.name << ".png is not in the content: run make_pictures content/pictures";
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const talon::Image shipped = talon::Png::decode(bytes);
        EXPECT_EQ(shipped.width, picture.image.width) << picture.name;
        EXPECT_EQ(shipped.height, picture.image.height) << picture.name;
        EXPECT_TRUE(shipped.rgba == picture.image.rgba)
            << picture.name << ".png differs from its drawing: run make_pictures content/pictures";
        // Real art, not a placeholder: large enough and not one flat colour.
        EXPECT_GE(std::min(picture.image.width, picture.image.height), 32) << picture.name;
        // Colours are packed as 0xRRGGBB without alpha, so 255, 128, 0 becomes 0xFF8000. The scan
        // stops at the fourth distinct colour, which is all the check below needs.
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i < picture.image.rgba.size() && colours.size() < 4; i += 4)
            colours.insert(
                static_cast<std::uint32_t>(picture.image.rgba[i] << 16 | picture.image.rgba[i + 1] << 8 | picture.image.rgba[i + 2]));
        EXPECT_GE(colours.size(), 4u) << picture.name;
    }
    // Names are matched by stem, so coin.png looks up "coin". Whatever lies in the folder counts,
    // whatever its extension.
    for (const auto& entry : fs::directory_iterator(kPictures))
        EXPECT_TRUE(drawn.contains(entry.path().stem().string())) << entry.path().filename() << " has no drawing";
}

}  // namespace
