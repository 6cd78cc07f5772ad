#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiImage.h"

namespace talon {

/// An icon slot on a screen: each time it opens it asks the icon promotion for an icon, and its
/// click control opens the chosen game's store page.
class Show_IconPromo : public Behaviour {
public:
    /// Where the icon is shown; its object is switched on once a picture is there.
    Ref<UiImage> IconImage;
    /// The icon index the slot shows (set by the icon promotion on the slot created last).
    int storeLinkNo = 0;

    /// The slot created last.
    static Ref<Show_IconPromo> ins;

    /// Publishes `ins`.
    void OnCreate() override;
    /// Asks the icon promotion to show an icon in `IconImage`; failures are swallowed.
    void OnActivated() override;
    /// Tells the icon promotion the slot closed; failures are swallowed.
    void OnDeactivated() override;
    /// The icon's click control: opens store link `storeLinkNo`.
    void Showgame();

    static void Register();
};

}  // namespace talon
