#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"

namespace talon {

/// The small acts the level repeats on its designer-set objects: showing and hiding through the
/// object's own active flag, and reading and changing the fill of bars. An absent reference is
/// skipped (reads as hidden and empty); missing required references are reported once, when the
/// component that holds them starts.
namespace LevelObjects {
void show(const Ref<SceneObject>& object, bool shown);
/// The object's own active flag.
bool isShown(const Ref<SceneObject>& object);
/// Fill amount 0..1 of an image.
float fill(const Ref<UiImage>& image);
/// Sets the fill, which the image keeps within 0..1.
void setFill(const Ref<UiImage>& image, float amount);
/// Shows or hides a bar: the fill image's object and, when the fill is drawn on a back (a parent
/// carrying an Image, as the level's action bar is), the back with it.
void show(const Ref<UiImage>& image, bool shown);
}  // namespace LevelObjects

}  // namespace talon
