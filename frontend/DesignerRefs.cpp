#include "frontend/DesignerRefs.h"

#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

namespace talon {

MissingDesignerValue::MissingDesignerValue(const Component& owner, std::string_view field, std::string_view what)
    : std::runtime_error(owner.typeName() + " on \"" + owner.object().path() + "\": " + std::string(field) + " " + std::string(what)) {}

namespace frontend {

void setShown(const Ref<SceneObject>& ref, bool shown, const Component& owner, std::string_view field) {
    need(ref, owner, field).setActive(shown);
}

void setButtonPicture(Button& button, const std::shared_ptr<Sprite>& picture, const Component& owner, std::string_view field) {
    UiImage* image = button.image.get();
    if (!image) image = button.object().getComponent<UiImage>();
    if (!image) throw MissingDesignerValue(owner, field, "has no Image to show a picture on");
    image->sprite = picture;
}

}  // namespace frontend
}  // namespace talon
