#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/media/Sprite.h"

#include <memory>
#include <vector>

namespace talon {

class Animator;
class Button;

/// The quest tray of the game screen: its toggle slides it out and back in, and the toggle's
/// picture follows 1.5 s of game time after each press.
class questOpenClose : public Behaviour {
public:
    /// The tray's animator, on the same object.
    Ref<Animator> anim;
    /// The tray is out.
    bool isOpen = true;
    /// [0] the toggle's picture while the tray is out, [1] while it is in.
    std::vector<std::shared_ptr<Sprite>> questTray;
    /// The toggle.
    Ref<Button> openCloseBtn;

    /// Finds the tray's animator.
    void OnCreate() override;
    /// Slides the tray in when it is out ("QuestSlide") and out when it is in ("QuestSlideR").
    void OpenClose();

    static void Register();

private:
    /// After 1.5 s of game time the toggle shows questTray[x].
    Routine wait(int x);
};

}  // namespace talon
