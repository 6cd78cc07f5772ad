/*
 * Wraps reference lookups for showing objects and driving bars: each helper resolves its Ref once
 * and does nothing, or returns false or 0, when no object is there.
 */
#include "quest/LevelObjects.h"

namespace talon::LevelObjects {

void show(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.get()) o->setActive(shown);
}

bool isShown(const Ref<SceneObject>& object) {
    const SceneObject* o = object.get();
    return o && o->activeSelf();
}

float fill(const Ref<UiImage>& image) {
    const UiImage* i = image.get();
    return i ? i->fillAmount() : 0.0f;
}

void setFill(const Ref<UiImage>& image, float amount) {
    if (UiImage* i = image.get()) i->setFillAmount(amount);
}

void show(const Ref<UiImage>& image, bool shown) {
    UiImage* fill = image.get();
    if (!fill) return;
    SceneObject& bar = fill->object();
    bar.setActive(shown);
    SceneObject* back = bar.parent();
    // The parent follows only when it carries a UiImage, so a plain layout parent keeps its state.
    if (back && back->getComponent<UiImage>()) back->setActive(shown);
}

}  // namespace talon::LevelObjects
