#include "UiFixture.h"

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/VirtualKeyButton.h"

namespace talon::test {
namespace {

class TouchTest : public UiFixture {
protected:
    void SetUp() override { loadEmpty(); }
    std::vector<std::string>& clicked() { return Recorder::notes; }
};

TEST_F(TouchTest, ATouchOnOverlappingButtonsClicksOnlyTheTopmost) {
    SceneObject& high = canvas("High", 1).object();
    button(high, "Popup", {500, 500, 100, 100});
    // Same canvas: the later in hierarchy order is drawn on top.
    SceneObject& low = canvas("Low", 0).object();
    button(low, "Back", {0, 0, 200, 200});
    button(low, "Front", {100, 100, 200, 200});

    touch({150, 150});
    EXPECT_EQ(clicked(), (std::vector<std::string>{"Front"}));
    EXPECT_TRUE(ui->isPointerOverUi());
    touch({50, 50});
    EXPECT_EQ(clicked(), (std::vector<std::string>{"Front", "Back"}));

    // A canvas of higher sorting order is on top, though it comes first in the hierarchy.
    button(low, "UnderPopup", {500, 500, 100, 100});
    touch({550, 550});
    EXPECT_EQ(clicked(), (std::vector<std::string>{"Front", "Back", "Popup"}));

    // Nothing there; the touch of the frame before (now ending) was on UI, this one is not.
    touch({1000, 1000});
    EXPECT_EQ(clicked().size(), 3u);
    EXPECT_FALSE(ui->isPointerOverUi());
    EXPECT_TRUE(ui->isPointerOverUi(0));
}

TEST_F(TouchTest, ACanvasInTheWorldTakesNoTouches) {
    Canvas& prompt = canvas("Prompt", 5);
    prompt.worldSpace = true;
    button(prompt.object(), "Floating", {0, 0, 200, 200});
    button(canvas("Screen", 0).object(), "Under", {0, 0, 200, 200});
    // Its rectangle is measured in the world, not on the screen: the button under it is pressed.
    touch({50, 50});
    EXPECT_EQ(clicked(), (std::vector<std::string>{"Under"}));
}

TEST_F(TouchTest, ATouchOnASliderTakesTheValueAlongItsLongerSide) {
    SceneObject& panel = canvas("Zoom", 0).object();
    const auto slider = [&](const char* name, ScreenRect rect) -> Slider& {
        SceneObject& o = engine.createObject(name);
        o.setParent(&panel, false);
        Slider& s = o.addComponent<Slider>();
        s.rect = rect;
        return s;
    };
    Slider& upright = slider("Upright", {100, 200, 60, 400});
    Slider& across = slider("Across", {300, 100, 400, 60});
    across.setMinValue(10);
    across.setMaxValue(20);
    touch({130, 300});
    EXPECT_FLOAT_EQ(upright.value(), 0.25f) << "an upright slider counts from its bottom";
    touch({600, 130});
    EXPECT_FLOAT_EQ(across.value(), 17.5f);
    touch({130, 900});
    EXPECT_FLOAT_EQ(upright.value(), 0.25f) << "a touch outside leaves it";
}

TEST_F(TouchTest, TheTopmostTargetDecidesWhatATouchPresses) {
    SceneObject& root = canvas("Canvas").object();
    Button& play = button(root, "Play", {0, 0, 300, 100});
    // A label inside the button presses the button.
    SceneObject& label = engine.createObject("Label");
    label.setParent(&play.object(), false);
    label.addComponent<Text>().rect = {10, 10, 100, 50};
    touch({20, 20});
    EXPECT_EQ(clicked(), (std::vector<std::string>{"Play"}));

    // A panel on top swallows the touch, and still counts as UI; once it lets touches through,
    // the button takes them again.
    SceneObject& panel = engine.createObject("Panel");
    panel.setParent(&root, false);
    UiImage& cover = panel.addComponent<UiImage>();
    cover.rect = {0, 0, 1920, 1080};
    touch({200, 50});
    EXPECT_EQ(clicked().size(), 1u);
    EXPECT_TRUE(ui->isPointerOverUi());
    EXPECT_TRUE(ui->isPointerOverUi(0));
    engine.frame(1.0f / 60);  // the touch's Ended frame: still the same touch
    EXPECT_TRUE(ui->isPointerOverUi());
    engine.frame(1.0f / 60);
    EXPECT_FALSE(ui->isPointerOverUi());

    cover.raycastTarget = false;
    touch({200, 50});
    EXPECT_EQ(clicked().size(), 2u);

    // A greyed-out button on top swallows it too.
    button(root, "Greyed", {0, 0, 300, 100}).interactable = false;
    touch({200, 50});
    EXPECT_EQ(clicked().size(), 2u);
}

TEST_F(TouchTest, VirtualKeyButtonHoldsItsKeyWhileTheTouchLastsAndClickTapsIt) {
    SceneObject& root = canvas("Canvas").object();
    SceneObject& o = engine.createObject("Interact");
    o.setParent(&root, false);
    VirtualKeyButton& key = o.addComponent<VirtualKeyButton>();
    key.rect = {1700, 100, 150, 150};
    key.setKey("E");
    InputState& in = input.state;

    touch({1750, 150});
    EXPECT_TRUE(in.getKey("E"));
    EXPECT_TRUE(in.getKeyDown("E"));
    EXPECT_TRUE(ui->isPointerOverUi());
    engine.frame(1.0f / 60);  // the touch ends
    EXPECT_FALSE(in.getKey("E"));
    EXPECT_TRUE(in.getKeyUp("E"));

    engine.frame(1.0f / 60);
    EXPECT_TRUE(ui->click(o));
    EXPECT_TRUE(in.getKeyDown("E"));
    engine.frame(1.0f / 60);
    EXPECT_TRUE(in.getKeyUp("E"));

    o.setActive(false);
    touch({1750, 150});
    EXPECT_FALSE(in.getKey("E"));
    EXPECT_FALSE(ui->click(o));
}

}  // namespace
}  // namespace talon::test
