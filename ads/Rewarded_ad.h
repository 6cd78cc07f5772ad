#pragma once

#include "ads/ButtonTrigger.h"

namespace talon {

/// A button that shows a rewarded video of placement `argu` when clicked; the reward reaches the
/// game through the rewarded-completion event.
class Rewarded_ad : public ButtonTrigger {
public:
    /// The placement whose rewarded video a click shows (only 3 has a rewarded list).
    int argu = 0;

    /// Asks the live mediation controller; nothing without one.
    void OnButtonClick() override;

    static void Register();

protected:
    const char* typeName() const override { return "Rewarded_ad"; }
};

}  // namespace talon
