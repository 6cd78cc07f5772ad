/*
 * Draws interface elements as flat rectangles, sprite pictures and text through UiRenderer. The
 * standard table is built on first use and shared from then on; draw looks up the element's exact
 * type there and calls the matching function with the frame's rectangle, pointer and opacity.
 * Images take their colour from a control on the same object, so a control with no drawing of its
 * own still shows its state. Toggles and sliders are composed here from overlapping rectangles,
 * painted back to front.
 */
#include "platform/window/ElementDrawings.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/VirtualKeyButton.h"
#include "platform/window/UiRenderer.h"

#include <algorithm>

namespace talon {
namespace {

Color times(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// How a control's picture shows its state.
Color stateTint(const SceneObject& object, const ElementFrame& frame, Color base) {
    const Selectable* control = nullptr;
    for (const auto& c : object.components())
        if ((control = dynamic_cast<const Selectable*>(c.get()))) break;
    if (!control) return base;
    // Disabled is tested before the pointer, so a control that cannot be used shows neither hover
    // nor press.
    if (!control->interactable) return {base.r * 0.55f, base.g * 0.55f, base.b * 0.55f, base.a * 0.7f};
    if (!frame.rect.contains(frame.pointer)) return base;
    // Held counts while the pointer is inside the rectangle, wherever the press began. Alpha stays
    // as it was in both cases.
    return frame.held ? times(base, 0.72f) : times(base, 1.12f);
}

void drawImage(UiRenderer& ui, const UiImage& image, const ElementFrame& frame) {
    Color c = stateTint(image.object(), frame, image.color);
    // Multiplied after the tint, so both fades add up: a disabled opaque image at frame alpha 0.5
    // is drawn at 0.35.
    c.a *= frame.alpha;
    ui.picture(image.sprite.get(), frame.rect, image.fillAmount(), c);
}

void drawText(UiRenderer& ui, const Text& text, const ElementFrame& frame) { ui.text(text, frame.rect); }

void drawToggle(UiRenderer& ui, const Toggle& toggle, const ElementFrame& frame) {
    const ScreenRect& r = frame.rect;
    const float side = std::min(r.height, 64.0f);
    // Centred vertically: in a rectangle 100 high the side is 64 and the box starts 18 in; at 40
    // high it fills the height.
    const ScreenRect box{r.x + 8, r.y + (r.height - side) / 2, side, side};
    const Color edge = toggle.interactable ? Color{1, 1, 1, 0.95f} : Color{0.6f, 0.6f, 0.6f, 0.7f};
    ui.rect(box, edge);
    ui.rect({box.x + 4, box.y + 4, side - 8, side - 8}, {0.12f, 0.16f, 0.22f, 0.95f});
    if (toggle.isOn()) ui.rect({box.x + side * 0.25f, box.y + side * 0.25f, side * 0.5f, side * 0.5f}, {0.35f, 0.85f, 0.4f, 1});
}

// A track along the rectangle's longer side (a slider taller than wide fills from the bottom),
// filled up to the value, and a knob no longer than a fifth of the track, so the track shows
// around it.
void drawSlider(UiRenderer& ui, const Slider& slider, const ElementFrame& frame) {
    const ScreenRect& r = frame.rect;
    const float span = slider.maxValue() - slider.minValue();
    // An empty or reversed range reads as 0, which also avoids dividing by zero.
    const float t = span > 0 ? std::clamp((slider.value() - slider.minValue()) / span, 0.0f, 1.0f) : 0.0f;
    const bool upright = r.height > r.width;
    const float length = upright ? r.height : r.width, across = upright ? r.width : r.height;
    const float track = std::min(across * 0.3f, 18.0f);
    // A track 400 by 60 gets a knob 56 across and 33.6 along; at a length of 100 the fifth wins
    // and it is 20 along.
    const float knobAcross = std::min(across, 56.0f), knobAlong = std::min(knobAcross * 0.6f, length / 5);
    // Lengths along and across the track, placed in the rectangle.
    const auto place = [&](float along, float at, float alongSize, float acrossSize) {
        return upright ? ScreenRect{r.x + at, r.y + along, acrossSize, alongSize}
                       : ScreenRect{r.x + along, r.y + at, alongSize, acrossSize};
    };
    ui.rect(place(0, (across - track) / 2, length, track), {0.08f, 0.1f, 0.14f, 0.85f});
    ui.rect(place(0, (across - track) / 2, length * t, track), {0.95f, 0.75f, 0.25f, 1});
    // The knob travels the length less its own size, so it stays inside the rectangle at both
    // ends.
    const ScreenRect knob = place((length - knobAlong) * t, (across - knobAcross) / 2, knobAlong, knobAcross);
    ui.rect(knob, {0.15f, 0.2f, 0.28f, 1});
    ui.rect({knob.x + 3, knob.y + 3, knob.width - 6, knob.height - 6}, {1, 1, 1, 1});
}

}  // namespace

const ElementDrawings& ElementDrawings::standard() {
    static const ElementDrawings drawings = [] {
        ElementDrawings d;
        d.add<UiImage>(drawImage).add<Text>(drawText).add<Toggle>(drawToggle).add<Slider>(drawSlider);
        // Their pictures are the Images on their objects, which show the controls' state.
        d.none<Button>().none<VirtualKeyButton>();
        return d;
    }();
    return drawings;
}

bool ElementDrawings::draw(UiRenderer& ui, const UiElement& element, const ElementFrame& frame) const {
    // typeid of the reference gives the object's real type, so a class derived from a registered
    // one is not found. The static_cast in add relies on this exact match.
    const auto it = drawings_.find(std::type_index(typeid(element)));
    if (it == drawings_.end()) return false;
    it->second(ui, element, frame);
    return true;
}

}  // namespace talon
