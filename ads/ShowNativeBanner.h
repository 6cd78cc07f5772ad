#pragma once

#include "platform/core/Behaviour.h"

namespace talon {

/// A panel that shows a banner and the inline promotion picture for as long as it is open.
class ShowNativeBanner : public Behaviour {
public:
    /// The banner kind: 0 the positioned banner, 1 the top banner.
    int BanerArgue = 0;
    /// Not used.
    int Nativeargu = 0;

    /// Shows the inline promotion picture (when a promotion is live), then asks the live
    /// controller for the banner.
    void OnActivated() override;
    /// Hides the inline promotion picture and removes both banners.
    void OnDeactivated() override;

    static void Register();
};

}  // namespace talon
