#include "UiFixture.h"

#include "platform/core/Content.h"
#include "platform/core/ContentCheck.h"
#include "platform/core/Log.h"
#include "platform/media/Png.h"
#include "platform/ui/SpriteAsset.h"
#include "platform/ui/SpriteChecks.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/VirtualKeyButton.h"

#include <filesystem>
#include <fstream>

namespace talon::test {
namespace {

namespace fs = std::filesystem;

/// A content folder of its own, with pictures written by the test.
class UiContentTest : public UiFixture {
protected:
    UiContentTest() {
        root = fs::temp_directory_path() /
            ("talon-ui-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "pictures");
        write("build.json", R"({"scenes": ["Test"]})");
        Image pixels{2, 1, {255, 0, 0, 255, 0, 255, 0, 128}};
        auto png = Png::encode(pixels);
        write("pictures/Heart.png", std::string(png.begin(), png.end()));
        write("pictures/Broken.png", "not a picture");
        // A sound header over image data that does not inflate: only a full decode finds it.
        auto damaged = Png::encode(Image{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 200)});
        const std::size_t data = std::string(damaged.begin(), damaged.end()).find("IDAT") + 4;
        for (std::size_t i = data + 2; i < data + 10; ++i) damaged[i] ^= 0x5a;
        write("pictures/Damaged.png", std::string(damaged.begin(), damaged.end()));
        content = std::make_unique<Content>(engine, root);
        SpriteAsset::addLoader(*content);
    }
    ~UiContentTest() override { fs::remove_all(root); }

    void write(const std::string& relative, const std::string& text) { std::ofstream(root / relative, std::ios::binary) << text; }

    /// Builds a scene holding one canvas with `objects` under it.
    std::unique_ptr<Scene> build(Json objects) {
        Json doc = {
            {"name", "Test"},
            {"objects", {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}, {"sortingOrder", 2}}}}, {"children", objects}}}}};
        return content->buildScene(doc, "scenes/Test.json", 0);
    }
    std::string errorOf(Json objects) {
        try {
            build(std::move(objects));
        } catch (const ContentError& e) {
            return e.what();
        }
        return "no error";
    }

    fs::path root;
    std::unique_ptr<Content> content;
};

TEST_F(UiContentTest, ElementsBindFromContentUnderTheirRegisteredNames) {
    source.next = build({
        {{"name", "Log"}, {"components", {{{"type", "UiTestRecorder"}}}}},
        {{"name", "Ok"},
         {"components",
          {{{"type", "Image"}, {"sprite", "Heart"}, {"fillAmount", 3}, {"color", {1, 0.5, 0}}, {"raycastTarget", false}},
           {{"type", "Button"},
            {"rect", {10, 20, 300, 100}},
            {"image", "Canvas/Ok"},
            {"onClick", {{{"target", "Canvas/Log#UiTestRecorder"}, {"handler", "Note"}, {"arg", "ok"}}}}}}}},
        {{"name", "Sound"}, {"components", {{{"type", "Toggle"}, {"isOn", true}, {"enabled", false}}}}},
    });
    engine.loadSceneNow("Test");
    SceneObject* ok = engine.findPath("Canvas/Ok");
    ASSERT_NE(ok, nullptr);
    auto* image = ok->getComponent<UiImage>();
    auto* button = ok->getComponent<Button>();
    EXPECT_EQ(button->image.get(), image);
    EXPECT_EQ(image->fillAmount(), 1);
    EXPECT_EQ(image->color, (Color{1, 0.5f, 0, 1}));
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->texture()->width(), 2);
    EXPECT_EQ(image->sprite, content->asset<Sprite>("Heart"));
    EXPECT_EQ(image->typeInfo()->field("sprite")->write(image), "Heart");

    touch({20, 30});
    EXPECT_EQ(Recorder::notes, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(ui->raycast({20, 30}), button);

    auto* toggle = engine.findPath("Canvas/Sound")->getComponent<Toggle>();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(toggle->enabled());
    EXPECT_EQ(toggle->typeInfo()->field("enabled")->write(toggle), false);
}

TEST_F(UiContentTest, BadValuesNameTheFileAndPointer) {
    auto one = [](Json component) { return Json::array({{{"name", "A"}, {"components", {component}}}}); };
    struct Case {
        Json component;
        const char* message;
    };
    const Case cases[] = {
        {{{"type", "Button"}, {"rect", {0, 0, -5, 10}}}, "/objects/0/children/0/components/0/rect/2: expected a width of at least 0"},
        {{{"type", "Button"}, {"rect", {0, 0, 5}}}, "/objects/0/children/0/components/0/rect: expected a rectangle"},
        {{{"type", "Image"}, {"color", {1, 2, 0}}}, "/objects/0/children/0/components/0/color/1: expected a number 0..1"},
        {{{"type", "VirtualKeyButton"}, {"key", ""}}, "/objects/0/children/0/components/0/key: expected the name of a virtual key"},
        {{{"type", "Image"}, {"sprite", "Missing"}}, "pictures/Missing.png cannot be read"},
        {{{"type", "Image"}, {"sprite", "Broken"}}, "pictures/Broken.png: texture 'Broken'"},
        {{{"type", "Image"}, {"sprite", "../build"}}, "expected a picture name without folders"},
        {{{"type", "Canvas"}, {"worldSpace", true}, {"pixelsPerMetre", 0}},
         "Canvas.pixelsPerMetre: expected a finite number of reference pixels > 0"},
    };
    for (const Case& c : cases) {
        std::string error = errorOf(one(c.component));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.rfind("scenes/Test.json: ", 0), 0u) << error;
    }
}

// Pictures are decoded when first drawn, so a headless run pays nothing for them; damage past
// the header is told once, by `talon check` or by the first draw, and the picture shows nothing.
TEST_F(UiContentTest, APictureDamagedPastItsHeaderLoadsAndIsToldOnceWhenFirstDecoded) {
    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    auto damaged = SpriteAsset::load(*content, "Damaged");
    auto heart = SpriteAsset::load(*content, "Heart");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(heart->texture()->pixels(), (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 128}));

    EXPECT_EQ(damaged->texture()->width(), 1) << "shown as nothing";
    EXPECT_EQ(damaged->texture()->pixels(), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(root.string() + "/pictures/Damaged.png: texture 'Damaged': damaged PNG", 0), 0u) << errors[0];
}

TEST_F(UiContentTest, TheContentCheckDecodesEveryPictureAScenesLoads) {
    SpriteChecks::Register();
    fs::create_directories(root / "scenes");
    write("scenes/Test.json", R"({"name": "Test", "objects": [{"name": "A", "components": [{"type": "Image", "sprite": "Damaged"}]},
                                                     {"name": "B", "components": [{"type": "Image", "sprite": "Heart"}]}]})");
    const auto findings = ContentChecks::runAll(*content);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_NE(findings[0].message.find("pictures/Damaged.png: texture 'Damaged': damaged PNG"), std::string::npos) << findings[0].text();
    for (const auto& again : ContentChecks::runAll(*content)) ADD_FAILURE() << "told once, not again: " << again.text();
}

}  // namespace
}  // namespace talon::test
