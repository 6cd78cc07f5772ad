#pragma once

#include "ads/ButtonTrigger.h"

namespace talon {

/// A button that shows an interstitial of placement `argu` when clicked.
class Ad : public ButtonTrigger {
public:
    /// The placement whose interstitial a click shows (0 to 4).
    int argu = 0;

    /// Asks the live mediation controller; nothing without one.
    void OnButtonClick() override;

    static void Register();

protected:
    const char* typeName() const override { return "Ad"; }
};

}  // namespace talon
