/*
 * Applies visibility and pictures to designer-set UI objects, skipping the step when a needed
 * piece is missing.
 */
#include "frontend/DesignerRefs.h"

#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

namespace talon::frontend {

void setShown(const Ref<SceneObject>& ref, bool shown, const Component& owner, std::string_view field) {
    if (SceneObject* object = need(ref, owner, field)) object->setActive(shown);
}

void setButtonPicture(Button* button, const std::shared_ptr<Sprite>* picture, const Component& owner, std::string_view field) {
    if (!button || !picture) return;
    UiImage* image = button->image.get();
    if (!image) image = button->object().getComponent<UiImage>();
    if (!image) {
        reportFault(owner, field, "has no Image to show a picture on");
        return;
    }
    // Only a null pointer to the entry is skipped above; an entry that is itself empty is still
    // assigned and leaves the image without a sprite.
    image->sprite = *picture;
}

}  // namespace talon::frontend
