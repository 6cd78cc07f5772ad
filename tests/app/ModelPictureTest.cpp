// Models in the window (the test program runs under xvfb-run), looked at in the picture: the bird
// beats its wings in flight, a hare has a hare's outline and lies low once dead, and a model
// that is missing or broken shows the placeholder with one log line (a missing clip, the rest pose).
#include "tests/app/WindowTestSupport.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using talon::window_test::readPng;

const fs::path kSource = fs::path(TALON_SOURCE_DIR);

// What a picture shows in one colour class: the bounding box and count of the pixels that pass.
struct Outline {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, pixels = 0;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool empty() const { return pixels == 0; }
};

struct Picture {
    talon::Image image;
    std::array<int, 3> at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
    }
    // Pixels in columns x0..x1 that `test` picks.
    Outline outline(int x0, int x1, const std::function<bool(std::array<int, 3>)>& test) const {
        Outline o;
        for (int y = 0; y < image.height; ++y)
            for (int x = std::max(0, x0); x <= std::min(image.width - 1, x1); ++x)
                if (test(at(x, y))) {
                    o.left = std::min(o.left, x);
                    o.right = std::max(o.right, x);
                    o.top = std::min(o.top, y);
                    o.bottom = std::max(o.bottom, y);
                    ++o.pixels;
                }
        return o;
    }
    // Pixels of row y in columns x0..x1 that `test` picks.
    int row(int y, int x0, int x1, const std::function<bool(std::array<int, 3>)>& test) const {
        int n = 0;
        for (int x = x0; x <= x1; ++x) n += test(at(x, y)) ? 1 : 0;
        return n;
    }
};

// The fixtures' sky, its clouds (bright grey to white) and blue ground are the background;
// anything else is a model.
bool model(std::array<int, 3> c) { return c[2] < c[0] + 25 && std::min({c[0], c[1], c[2]}) < 170; }
// The placeholder and the stone of the broken-model scene are tinted magenta.
bool magenta(std::array<int, 3> c) { return c[0] > c[1] + 30 && c[2] > c[1] + 30; }

class ModelPictureTest : public talon::window_test::WindowTest {
protected:
    // A copy of the picture fixture with the shipped models it shows.
    fs::path pictureContent() {
        const fs::path content = file("content");
        fs::copy(kSource / "tests/fixtures/models/pictures", content, fs::copy_options::recursive);
        fs::create_directories(content / "models");
        for (const char* name : {"Eagle", "Hare"})
            fs::copy_file(kSource / "content/models" / (std::string(name) + ".glb"), content / "models" / (std::string(name) + ".glb"));
        return content;
    }

    // Plays scene `start` of `content` in a 1280 x 720 window with a screenshot at each time.
    std::vector<Picture> shoot(const fs::path& content, const std::string& start, const std::vector<double>& times,
                               json steps = json::array()) {
        for (std::size_t i = 0; i < times.size(); ++i)
            steps.push_back({{"at", times[i]}, {"screenshot", file("shot" + std::to_string(i) + ".png").string()}});
        const json doc = {{"start", start}, {"fps", 50}, {"until", times.back() + 0.1}, {"steps", steps}};
        talon::WindowPlay window(windowOptions(), std::nullopt);
        talon::RunOptions o = options("data", "trace.jsonl");
        o.contentDir = content;
        o.host = &window;
        talon::ScenarioRunner runner(talon::Scenario::parse(doc, "test scenario"), o);
        EXPECT_EQ(runner.run(), 0);
        std::vector<Picture> pictures;
        for (std::size_t i = 0; i < times.size(); ++i) pictures.push_back({readPng(file("shot" + std::to_string(i) + ".png"))});
        return pictures;
    }

    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        for (const json& r : records(file("trace.jsonl"), "log")) lines.push_back(r["text"].get<std::string>());
        return lines;
    }
};

TEST_F(ModelPictureTest, TheFlyingBirdIsWiderThanTallAndItsWingsBeat) {
    const auto shots = shoot(pictureContent(), "Flight", {1.0, 1.2, 1.4, 1.6});
    std::vector<Outline> outlines;
    for (const Picture& p : shots) {
        const Outline o = p.outline(0, p.image.width - 1, model);
        ASSERT_FALSE(o.empty()) << "no bird in the picture";
        EXPECT_GT(o.width(), o.height() * 3 / 2) << "wings spread: " << o.width() << " x " << o.height();
        outlines.push_back(o);
    }
    int lowest = outlines[0].height(), highest = lowest;
    for (const Outline& o : outlines) {
        lowest = std::min(lowest, o.height());
        highest = std::max(highest, o.height());
    }
    EXPECT_GT(highest - lowest, highest / 8) << "the outline changes as the wings go up and down";
}

TEST_F(ModelPictureTest, AHareHasAHaresOutlineAndLiesLowerOnceDead) {
    const Picture p = shoot(pictureContent(), "Hares", {1.0}).front();
    const int middle = p.image.width / 2;
    const Outline alive = p.outline(0, middle, model), dead = p.outline(middle, p.image.width - 1, model);
    ASSERT_FALSE(alive.empty());
    ASSERT_FALSE(dead.empty());
    // Ears, head, back and legs: far from filling the box around it.
    EXPECT_LT(alive.pixels, alive.width() * alive.height() * 3 / 4) << alive.pixels << " of " << alive.width() << " x " << alive.height();
    // Both stand on the same ground; the dead one lies on its side, so it reaches less high.
    EXPECT_GT(dead.top, alive.top + alive.height() / 4) << "dead top " << dead.top << ", alive top " << alive.top;
    EXPECT_LT(dead.height(), alive.height());
}

// A skin is a material variant: once the golden skin's effect wears the bird, the bird is drawn
// golden.
TEST_F(ModelPictureTest, AnAppliedSkinDrawsTheBirdInItsVariant) {
    const auto golden = [](std::array<int, 3> c) { return c[0] > 120 && c[1] > 80 && c[0] > c[2] + 70 && c[1] > c[2] + 40; };
    const fs::path content = pictureContent();
    const Picture plain = shoot(content, "Flight", {1.0}).front();
    const Picture skinned =
        shoot(content, "Skin", {1.0}, json::array({{{"at", 0.1}, {"set", "Bird/Skins/GoldenEagle#MeshEffect.mesh"}, {"value", "Bird"}}}))
            .front();
    const Outline gold = skinned.outline(0, skinned.image.width - 1, golden);
    EXPECT_EQ(plain.outline(0, plain.image.width - 1, golden).pixels, 0) << "the bald eagle has no golden plumage";
    EXPECT_GT(gold.pixels, 1000) << "the golden eagle's plumage";
}

TEST_F(ModelPictureTest, AMissingOrBrokenModelShowsThePlaceholderAndOneLogLine) {
    const Picture p = shoot(kSource / "tests/fixtures/models/content", "Field", {0.5, 1.0}).back();
    // The placeholder is a double pyramid: a point at its top. The stone is wide up to its rim.
    const auto taper = [&](int centre) {
        const Outline o = p.outline(centre - 150, centre + 150, magenta);
        EXPECT_FALSE(o.empty()) << "nothing drawn at " << centre;
        if (o.empty()) return 1.0f;
        const int nearTop = p.row(o.top + o.height() / 8, centre - 150, centre + 150, magenta);
        const int mid = p.row(o.top + o.height() / 2, centre - 150, centre + 150, magenta);
        return static_cast<float>(nearTop) / static_cast<float>(std::max(1, mid));
    };
    const int w = p.image.width;
    EXPECT_GT(taper(w / 2 - 283), 0.6f) << "the good model (a stone) is drawn";
    EXPECT_LT(taper(w / 2), 0.45f) << "the missing model is the placeholder";
    EXPECT_LT(taper(w / 2 + 283), 0.45f) << "the cut-off model is the placeholder";

    const auto lines = logLines();
    const auto count = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_EQ(count("Model \"Nowhere\""), 1) << "one line, however many frames";
    EXPECT_EQ(count("Model \"Cracked\""), 1);
    EXPECT_EQ(count("drawn as a placeholder"), 2);
    EXPECT_EQ(count("Model \"Stone\" has no clip \"Hover\": drawn in its rest pose"), 1) << "the animator asks for a clip the model lacks";
    EXPECT_EQ(lines.size() - static_cast<std::size_t>(count("Screenshot ")), 3u)
        << "nothing else is logged: " << ::testing::PrintToString(lines);
}

}  // namespace
