/*
 * Turns the touches of a frame into slider changes, held keys and button presses. beginFrame first
 * lets go of keys whose touch has ended, then sends each new touch through raycast to the element
 * on top, and from there up the hierarchy to what it presses. holds_ and overUi_ carry what a
 * touch began on into later frames, by finger id. A scripted click names its object and skips the
 * raycast.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Trace.h"
#include "platform/input/InputState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/VirtualKeyButton.h"

#include <algorithm>
#include <stdexcept>

namespace talon {
namespace {

/// The nearest enabled Selectable on `object` or above it: the one a touch there presses.
Selectable* pressTarget(SceneObject& object) {
    // A disabled Selectable is passed over, but a greyed-out one is still returned, so the press
    // ends there instead of reaching a parent.
    for (SceneObject* o = &object; o; o = o->parent())
        for (Selectable* s : o->getComponents<Selectable>())
            if (s->enabled()) return s;
    return nullptr;
}

// The value at a point along the slider's longer side, as its track is drawn.
void slideTo(Slider& slider, Vec2 point) {
    const ScreenRect& r = slider.rect;
    const bool upright = r.height > r.width;
    const float length = upright ? r.height : r.width;
    if (length <= 0) return;
    // With x 100, width 200 and a range of 0 to 10, a touch at x 150 gives t = 0.25 and the value
    // 2.5.
    const float t = std::clamp(((upright ? point.y - r.y : point.x - r.x)) / length, 0.0f, 1.0f);
    slider.setValue(slider.minValue() + t * (slider.maxValue() - slider.minValue()));
}

}  // namespace

UiSystem::UiSystem(Engine& engine, InputState& input) : engine_(engine), input_(input) { engine_.addSystem(*this); }

// The engine must outlive this object, since it is called once more here.
UiSystem::~UiSystem() { engine_.removeSystem(*this); }

UiSystem* UiSystem::current() { return Context::current().find<UiSystem>(); }

void UiSystem::beginFrame() {
    // Comes before the new touches: if one finger lifts and another lands on the same key in one
    // frame, the key is released and then pressed. The other way round, the new hold would
    // suppress the release.
    releaseEndedHolds();
    // The map is rebuilt from the live touches, which drops fingers that are gone.
    std::map<int, bool> previous = std::move(overUi_);
    overUi_.clear();
    for (std::size_t i = 0; i < input_.touchCount(); ++i) {
        Touch touch = input_.getTouch(i);
        if (touch.phase == TouchPhase::Began) {
            touchBegan(touch.fingerId, touch.position);
        } else {
            auto it = previous.find(touch.fingerId);
            // Where the touch began decides, so sliding on or off the UI later changes nothing.
            overUi_[touch.fingerId] = it != previous.end() && it->second;
        }
    }
}

void UiSystem::releaseEndedHolds() {
    auto live = [this](int fingerId) {
        for (std::size_t i = 0; i < input_.touchCount(); ++i) {
            Touch touch = input_.getTouch(i);
            if (touch.fingerId == fingerId) return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
        }
        // A finger missing from the touch list counts as ended, so its key cannot stay down.
        return false;
    };
    // Ended holds are all taken out before a key is released, so the search below sees only holds
    // that go on.
    std::vector<Hold> ended;
    std::erase_if(holds_, [&](const Hold& h) {
        if (live(h.fingerId)) return false;
        ended.push_back(h);
        return true;
    });
    // A key that another touch still holds stays down.
    for (auto& h : ended)
        if (std::none_of(holds_.begin(), holds_.end(), [&](const Hold& other) { return other.key == h.key; })) input_.release(h.key);
}

void UiSystem::touchBegan(int fingerId, Vec2 point) {
    UiElement* hit = raycast(point);
    overUi_[fingerId] = hit != nullptr;
    // Set even when nothing was hit, so that isPointerOverUi() answers for this touch and not an
    // older one.
    latestFinger_ = fingerId;
    if (!hit) return;
    if (auto* slider = dynamic_cast<Slider*>(hit)) {
        slideTo(*slider, point);
        return;
    }
    Selectable* target = pressTarget(hit->object());
    if (!target) return;
    if (auto* key = dynamic_cast<VirtualKeyButton*>(target)) {
        // This branch does not go through Click(), so it has to ask for itself whether the button
        // takes presses.
        if (!key->acceptsClick()) return;
        input_.press(key->key());
        // The hold keeps its own copy of the key, so the release does not need the button to exist
        // any more.
        holds_.push_back({fingerId, key->key()});
        return;
    }
    target->Click();
}

bool UiSystem::isPointerOverUi() const { return isPointerOverUi(latestFinger_); }

bool UiSystem::isPointerOverUi(int fingerId) const {
    auto it = overUi_.find(fingerId);
    return it != overUi_.end() && it->second;
}

UiElement* UiSystem::raycast(Vec2 screenPoint) const {
    UiElement* best = nullptr;
    int bestOrder = 0;
    // Depth-first visiting is drawing order, so a later hit at the same sorting order is on top.
    engine_.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (UiElement* e : o.getComponents<UiElement>()) {
            if (!e->hitBy(screenPoint)) continue;
            // canvas() is not null here, because hitBy refuses an element without one.
            int order = e->canvas()->sortingCanvas().sortingOrder;
            if (!best || order >= bestOrder) {
                best = e;
                bestOrder = order;
            }
        }
    });
    return best;
}

bool UiSystem::click(SceneObject& object) {
    Selectable* target = object.getComponent<Selectable>();
    if (!target) throw std::invalid_argument("\"" + object.path() + "\" has no Button, Toggle or VirtualKeyButton to click");
    // Recorded before the press runs, so that what the press causes follows it in the trace.
    bool accepted = target->acceptsClick();
    Trace::record("click", {{"path", object.path()}, {"accepted", accepted}});
    if (accepted) target->Click();
    // This is the answer from before the press, so a button that hides itself when pressed still
    // reports true.
    return accepted;
}

}  // namespace talon
