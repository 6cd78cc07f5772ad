#pragma once

#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace talon {

class UiImage;

/// A push button: a taken press calls `onClick`, its bound calls from content first, in order,
/// then the listeners added at run time.
class Button : public Selectable {
public:
    /// The picture the button shows (an Image element, usually on the same object).
    Ref<UiImage> image;
    /// Calls bound in content, plus run-time listeners (`onClick.addListener(...)`), which
    /// `removeListener` / `removeAllListeners` take away without touching the bound calls.
    EventList onClick;

    static void Register();

protected:
    void performClick() override;
};

}  // namespace talon
