#include "frontend/questOpenClose.h"

#include "frontend/DesignerRefs.h"
#include "platform/anim/Animator.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/SpriteAsset.h"

namespace talon {

// At creation rather than at the first frame: the toggle can be pressed in the frame a reloaded
// level appears, before any behaviour of it has begun.
void questOpenClose::OnCreate() { anim = object().getComponent<Animator>(); }

void questOpenClose::OpenClose() {
    Animator* animator = need(anim, *this, "anim");
    if (!animator) return;
    const bool wasOpen = isOpen;
    isOpen = !isOpen;
    if (wasOpen) {
        animator->Play("QuestSlide");
        StartRoutine(wait(1));
    } else {
        animator->Play("QuestSlideR");
        StartRoutine(wait(0));
    }
}

Routine questOpenClose::wait(int x) {
    co_await WaitSeconds{1.5};
    const auto* picture = needEntry(questTray, static_cast<std::size_t>(x), *this, "questTray");
    frontend::setButtonPicture(need(openCloseBtn, *this, "openCloseBtn"), picture, *this, "openCloseBtn");
}

void questOpenClose::Register() {
    TypeRegistry::instance()
        .add<questOpenClose>("questOpenClose")
        .field("questTray", &questOpenClose::questTray)
        .field("openCloseBtn", &questOpenClose::openCloseBtn)
        .state("anim", &questOpenClose::anim)
        .state("isOpen", &questOpenClose::isOpen)
        .handler("OpenClose", &questOpenClose::OpenClose);
}

}  // namespace talon
