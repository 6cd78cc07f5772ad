#pragma once

#include "platform/ui/UiElement.h"

namespace talon {

/// A UI element a player presses: Button, Toggle, VirtualKeyButton. A touch on it, or on an
/// element inside it (a label), presses it.
class Selectable : public UiElement {
public:
    /// Off: shown but ignoring presses (greyed out).
    bool interactable = true;

    /// Would take a press now: shown (see UiElement::isShown) and interactable.
    virtual bool acceptsClick() const;
    /// Presses it as a player would: ignored when it does not accept clicks now. Returns whether
    /// the press was taken.
    bool Click();

    static void Register();

protected:
    Selectable() = default;
    /// What a taken press does.
    virtual void performClick() = 0;
};

}  // namespace talon
