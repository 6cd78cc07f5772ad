/*
 * Tests how scenes and pictures are read from a content folder that the fixture writes afresh for
 * each test. Scenes are either built straight from JSON, to look at the bound elements or at the
 * error text, or written to disk for the content checks, which load them from there. The fixture
 * supplies one sound picture, one that is no picture, and one whose damage shows only on a full
 * decode; the tests use them to tell when each fault is reported, and how often. A check has to be
 * registered before ContentChecks::runAll can report its findings.
 */
#include "UiFixture.h"

#include "platform/core/Content.h"
#include "platform/core/ContentCheck.h"
#include "platform/core/Log.h"
#include "platform/media/Png.h"
#include "platform/ui/ClickableOverlapCheck.h"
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
        // The test's name keeps tests apart when they run side by side. A run with the same seed
        // gives the same path again, so leftovers are removed before the folder is filled.
        root = fs::temp_directory_path() /
            ("talon-ui-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "pictures");
        write("build.json", R"({"scenes": ["Test"]})");
        // Two pixels of four bytes each: opaque red, then green with alpha 128. A later test
        // expects these same eight bytes back from the decoder.
        Image pixels{2, 1, {255, 0, 0, 255, 0, 255, 0, 128}};
        auto png = Png::encode(pixels);
        write("pictures/Heart.png", std::string(png.begin(), png.end()));
        write("pictures/Broken.png", "not a picture");
        // A sound header over image data that does not inflate: only a full decode finds it.
        auto damaged = Png::encode(Image{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 200)});
        // Finds the type of the image data chunk and steps over its four letters to the first data
        // byte.
        const std::size_t data = std::string(damaged.begin(), damaged.end()).find("IDAT") + 4;
        // Skips the two-byte zlib header and changes the eight bytes after it. XOR with a value
        // other than zero is certain to alter each byte, while the file's length and the picture's
        // header stay as they were.
        for (std::size_t i = data + 2; i < data + 10; ++i) damaged[i] ^= 0x5a;
        write("pictures/Damaged.png", std::string(damaged.begin(), damaged.end()));
        content = std::make_unique<Content>(engine, root);
        SpriteAsset::addLoader(*content);
    }
    ~UiContentTest() override { fs::remove_all(root); }

    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on return. Binary mode keeps PNG bytes unchanged.
    void write(const std::string& relative, const std::string& text) { std::ofstream(root / relative, std::ios::binary) << text; }

    /// Builds a scene holding one canvas with `objects` under it.
    std::unique_ptr<Scene> build(Json objects) {
        Json doc = {
            {"name", "Test"},
            {"objects", {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}, {"sortingOrder", 2}}}}, {"children", objects}}}}};
        // The path is only the name that errors start with: this function writes no such file. The
        // objects sit under the canvas, so the first of them is found at /objects/0/children/0 in
        // error messages.
        return content->buildScene(doc, "scenes/Test.json", 0);
    }
    // Gives the message of a ContentError, or "no error" when the scene builds, so a case that
    // wrongly passes fails with readable text. Other exceptions are not caught.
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
    // Has to be set before loadSceneNow, which makes this scene the current one.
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
    // The path "Canvas/Ok" names the button's own object, and the reference resolves to the Image
    // on it.
    EXPECT_EQ(button->image.get(), image);
    // The scene asks for 3, which is limited to 1.
    EXPECT_EQ(image->fillAmount(), 1);
    // Three numbers are enough for a colour; alpha then becomes 1.
    EXPECT_EQ(image->color, (Color{1, 0.5f, 0, 1}));
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->texture()->width(), 2);
    EXPECT_EQ(image->sprite, content->asset<Sprite>("Heart"));
    // Writing the field back gives the picture's name, the same form in which the scene gave it.
    EXPECT_EQ(image->typeInfo()->field("sprite")->write(image), "Heart");

    // The rectangle starts at (10, 20) and is 300 by 100, so this point lies inside it. The click
    // passes "ok" to the recorder's Note handler.
    touch({20, 30});
    EXPECT_EQ(Recorder::notes, (std::vector<std::string>{"ok"}));
    // The Image covers the same object but has raycastTarget off, so the button is what the ray
    // finds.
    EXPECT_EQ(ui->raycast({20, 30}), button);

    auto* toggle = engine.findPath("Canvas/Sound")->getComponent<Toggle>();
    // Being disabled does not reset the toggle's state.
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(toggle->enabled());
    EXPECT_EQ(toggle->typeInfo()->field("enabled")->write(toggle), false);
}

TEST_F(UiContentTest, BadValuesNameTheFileAndPointer) {
    // Wraps one component in one object, which is why the pointers below share the start
    // /objects/0/children/0/components/0.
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
        // The expected text may stand anywhere in the message, but the next line wants the scene's
        // file name at its very start: rfind with position 0 can match only there.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.rfind("scenes/Test.json: ", 0), 0u) << error;
    }
}

// Pictures are decoded when first drawn, so a headless run pays nothing for them; damage past
// the header is told once, by `talon check` or by the first draw, and the picture shows nothing.
TEST_F(UiContentTest, APictureDamagedPastItsHeaderLoadsAndIsToldOnceWhenFirstDecoded) {
    std::vector<std::string> errors;
    // Collects only errors, and only while the sink is in scope.
    ScopedLogSink sink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    auto damaged = SpriteAsset::load(*content, "Damaged");
    auto heart = SpriteAsset::load(*content, "Heart");
    // Loading both pictures reports nothing, although one is damaged: its header is sound, and the
    // image data has not been decoded yet.
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(heart->texture()->pixels(), (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 128}));

    // The header says 16 by 16, yet one fully transparent pixel is expected, which stands in for a
    // picture that fails to decode.
    EXPECT_EQ(damaged->texture()->width(), 1) << "shown as nothing";
    EXPECT_EQ(damaged->texture()->pixels(), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    // Both the width and the pixels were asked for, but the damage is reported once.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(root.string() + "/pictures/Damaged.png: texture 'Damaged': damaged PNG", 0), 0u) << errors[0];
}

TEST_F(UiContentTest, TheContentCheckDecodesEveryPictureAScenesLoads) {
    SpriteChecks::Register();
    fs::create_directories(root / "scenes");
    // The check loads scenes from disk, so this one has to be a real file. build.json already
    // lists "Test".
    write("scenes/Test.json", R"({"name": "Test", "objects": [{"name": "A", "components": [{"type": "Image", "sprite": "Damaged"}]},
                                                     {"name": "B", "components": [{"type": "Image", "sprite": "Heart"}]}]})");
    const auto findings = ContentChecks::runAll(*content);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_NE(findings[0].message.find("pictures/Damaged.png: texture 'Damaged': damaged PNG"), std::string::npos) << findings[0].text();
    // Runs again over the same content. The loop body is reached only if something is found, so an
    // empty result passes.
    for (const auto& again : ContentChecks::runAll(*content)) ADD_FAILURE() << "told once, not again: " << again.text();
}

// One scene per case, under a Canvas: which buttons the overlap check says lie under something.
TEST_F(UiContentTest, TheContentCheckFindsAClickLandingOnSomethingElse) {
    ClickableOverlapCheck::Register();
    fs::create_directories(root / "scenes");
    // The image and the button share one rectangle. The text in more goes straight after the name,
    // so it has to start with a comma.
    const auto button = [](const std::string& name, const std::string& rect, const std::string& more = "") {
        return R"({"name": ")" + name + R"(")" + more + R"(, "components": [{"type": "Image", "rect": )" + rect +
            R"(}, {"type": "Button", "rect": )" + rect + "}]}";
    };
    // Starts inactive, as a dialog does before it is shown, with an image of its own as backdrop.
    // The children are JSON objects joined by commas, without brackets.
    const auto panel = [](const std::string& name, const std::string& rect, const std::string& children) {
        return R"({"name": ")" + name + R"(", "active": false, "components": [{"type": "Image", "rect": )" + rect + R"(}], "children": [)" +
            children + "]}";
    };
    // One canvas full of objects, and the paths of the buttons that must be reported, in order.
    struct Case {
        const char* what;
        std::string objects;
        std::vector<std::string> under;
    };
    // Later siblings lie above earlier ones. Sound spans 60 to 160 both ways and Icon 60 to 220,
    // so Icon takes its clicks. Next ends at y = 500, where Double begins, and a shared edge is no
    // overlap. A backdrop of 1920 by 1080 hides Play whole, so nobody can aim at it, while the one
    // starting at x = 200 leaves its left part in view. Equal rectangles count as one button
    // replacing another.
    const std::vector<Case> cases = {
        {"a button over another", button("Sound", "[60, 60, 100, 100]") + "," + button("Icon", "[60, 60, 160, 160]"), {"Canvas/Sound"}},
        {"a button shown later over one shown now",
         button("Sound", "[60, 60, 100, 100]") + "," + button("Icon", "[100, 100, 160, 160]", R"(, "active": false)"),
         {"Canvas/Sound"}},
        {"buttons sharing an edge", button("Next", "[660, 400, 250, 100]") + "," + button("Double", "[810, 500, 300, 60]"), {}},
        {"a picture that takes touches over part of a button",
         button("Play", "[0, 0, 300, 100]") + R"(, {"name": "Sign", "components": [{"type": "Image", "rect": [200, 0, 300, 100]}]})",
         {"Canvas/Play"}},
        {"the same picture letting touches through",
         button("Play", "[0, 0, 300, 100]") +
             R"(, {"name": "Sign", "components": [{"type": "Image", "rect": [200, 0, 300, 100], "raycastTarget": false}]})",
         {}},
        {"a dialog over part of a button",
         button("Play", "[0, 0, 300, 100]") + "," + panel("Exit", "[200, 0, 800, 400]", button("Yes", "[250, 50, 100, 100]")),
         {"Canvas/Play"}},
        {"a dialog whose backdrop hides the button whole",
         button("Play", "[0, 0, 300, 100]") + "," + panel("Exit", "[0, 0, 1920, 1080]", button("Yes", "[250, 50, 100, 100]")),
         {}},
        {"two panels shown in turn",
         panel("Main", "[0, 0, 10, 10]", button("Play", "[0, 0, 300, 100]")) + "," +
             panel("Choose", "[1000, 1000, 10, 10]", button("Back", "[0, 0, 160, 80]")),
         {}},
        {"a button swapped for another in its place", button("Buy", "[0, 0, 300, 100]") + "," + button("Play", "[0, 0, 300, 100]"), {}},
        {"a close button on a full-screen picture that opens a link",
         R"({"name": "Promo", "components": [{"type": "Button", "rect": [0, 0, 1920, 1080]}], "children": [)" +
             button("Close", "[1780, 940, 100, 100]") + "]}",
         {}},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same scene file, which the next run of the checks reads afresh.
        write("scenes/Test.json",
              R"({"name": "Test", "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + c.objects + "]}]}");
        std::vector<std::string> under;
        for (const auto& finding : ContentChecks::runAll(*content)) {
            // A finding of another kind ends the test here, before its text is cut up as if it
            // began with a quoted path.
            ASSERT_NE(finding.message.find("lies under"), std::string::npos) << c.what << ": " << finding.text();
            // Takes the path between the first two quotes. For "Canvas/Sound" the closing quote is
            // at index 13, so 12 characters are taken from index 1.
            under.push_back(finding.message.substr(1, finding.message.find('"', 1) - 1));
        }
        EXPECT_EQ(under, c.under) << c.what;
    }
}

}  // namespace
}  // namespace talon::test
