/*
 * Checks that UI values keep to their limits and that listeners hear of changes, whether a value
 * is written by a C++ setter or through the registered field that content uses. Each test adds one
 * component to a canvas object made in set-up, writes to it by both routes and compares what is
 * read back. The scene has to be loaded before that canvas is created.
 */
#include "UiFixture.h"
#include "platform/core/Json.h"

#include "platform/core/Log.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"

#include <cmath>

namespace talon::test {
namespace {

class ValueTest : public UiFixture {
protected:
    void SetUp() override {
        loadEmpty();
        holder = &canvas("Canvas").object();
    }
    /// Writes a registered field the way content and scenario `set` do.
    void set(Component& c, const char* field, const Json& value) {
        // Reading a field needs a context that resolves object and asset references. The numbers
        // and booleans written here refer to neither, so both lookups can return null.
        struct NoRefs : ReadContext {
            SceneObject* findObject(std::string_view) override { return nullptr; }
            std::shared_ptr<void> findAsset(std::string_view, std::string_view) override { return nullptr; }
        } ctx;
        // The looked-up field is used unchecked, so the name must be registered for the
        // component's type.
        c.typeInfo()->field(field)->read(&c, value, ctx);
    }
    SceneObject* holder = nullptr;
};

TEST_F(ValueTest, FillAmountIsClampedOnEveryWrite) {
    UiImage& image = holder->addComponent<UiImage>();
    struct Case {
        float written;
        float read;
    };
    for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1}, Case{-0.5f, 0}, Case{0, 0}, Case{1, 1}}) {
        image.setFillAmount(c.written);
        EXPECT_EQ(image.fillAmount(), c.read) << "written " << c.written;
        set(image, "fillAmount", 0.5f);
        set(image, "fillAmount", c.written);
        // Writing 0.5 first proves that this result comes from the field write and is not left
        // over from the setter above.
        EXPECT_EQ(image.fillAmount(), c.read) << "set " << c.written;
    }
    int errors = 0;
    ScopedLogSink sink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    image.setFillAmount(0.75f);
    // NaN has no place in the range, so it is refused with one error and 0.75 stays.
    image.setFillAmount(std::nanf(""));
    EXPECT_EQ(image.fillAmount(), 0.75f);
    EXPECT_EQ(errors, 1);
}

TEST_F(ValueTest, SliderKeepsItsValueInsideTheRange) {
    Slider& slider = holder->addComponent<Slider>();
    std::vector<float> seen;
    slider.onValueChanged.addListener([&](float v) { seen.push_back(v); });
    // Content sets the ends one by one, in any order; the value ends up inside the final range.
    set(slider, "maxValue", 100);
    set(slider, "value", 150);
    EXPECT_EQ(slider.value(), 100);
    set(slider, "minValue", 20);
    slider.setValue(5);
    EXPECT_EQ(slider.value(), 20);
    slider.setMaxValue(10);  // crossed ends: the value stays between them
    EXPECT_EQ(slider.value(), 20);
    slider.setMinValue(0);
    // The range is now 0 to 10, so the 20 held while the ends were crossed drops to 10 and is
    // reported.
    EXPECT_EQ(slider.value(), 10);
    slider.setValue(10);  // unchanged: no call
    EXPECT_EQ(seen, (std::vector<float>{100, 20, 10}));
}

TEST_F(ValueTest, ToggleFlipsOnClickAndTellsItsListeners) {
    Toggle& toggle = holder->addComponent<Toggle>();
    std::vector<bool> seen;
    auto id = toggle.onValueChanged.addListener([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(toggle.Click());
    EXPECT_TRUE(toggle.isOn());
    toggle.setIsOn(true);  // unchanged: no call
    set(toggle, "isOn", false);  // as a designer sets it: no call
    EXPECT_FALSE(toggle.isOn());
    toggle.interactable = false;
    EXPECT_FALSE(toggle.Click());
    toggle.onValueChanged.removeListener(id);
    toggle.setIsOn(true);
    // The one entry comes from the first click; the last change from off to on happens after the
    // listener is removed.
    EXPECT_EQ(seen, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace talon::test
