#pragma once

#include "ads/ButtonTrigger.h"

namespace talon {

/// A button that removes the banners and hides the inline promotion picture when clicked.
class DestroyNativeBanner : public ButtonTrigger {
public:
    /// The live controller's `DestroyBannerAds` then `NativeDestroy`; nothing without one.
    void OnButtonClick() override;

    static void Register();

protected:
    const char* typeName() const override { return "DestroyNativeBanner"; }
};

}  // namespace talon
