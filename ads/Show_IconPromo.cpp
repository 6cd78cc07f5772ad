/*
 * Links an icon slot to the icon promotion: opening hands over the slot's image, closing reports
 * the end, and a click opens the link numbered `storeLinkNo`. The promotion is looked up on each
 * call, so the slot holds no reference to it.
 */
#include "ads/Show_IconPromo.h"

#include "ads/Icon_CrossPromo.h"
#include "platform/core/FaultLog.h"
#include "platform/core/Log.h"
#include "platform/core/RunReset.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

#include <stdexcept>

namespace talon {

Ref<Show_IconPromo> Show_IconPromo::ins;

namespace {

// Empties the static reference on a run reset, so that a slot of the previous run is not left in
// it.
RunReset reset([] { Show_IconPromo::ins = {}; });

}  // namespace

void Show_IconPromo::OnCreate() {
    // Overwrites without a check: after slots A and B are created in that order, `ins` refers to
    // B.
    ins = this;
    Log::info("Show_IconPromo " + object().name());
}

void Show_IconPromo::OnActivated() {
    if (Icon_CrossPromo* icons = Icon_CrossPromo::ins.get()) icons->showPopUp(IconImage);
}

void Show_IconPromo::OnDeactivated() {
    if (Icon_CrossPromo* icons = Icon_CrossPromo::ins.get()) icons->destroyPopUp();
}

void Show_IconPromo::Showgame() {
    Icon_CrossPromo* icons = Icon_CrossPromo::ins.get();
    if (!icons) {
        reportFault(*this, "Showgame", "has no live icon promotion to open");
        return;
    }
    // Passes 0 as long as nothing has set `storeLinkNo`.
    icons->playLink(storeLinkNo);
}

void Show_IconPromo::Register() {
    TypeRegistry::instance()
        .add<Show_IconPromo>("Show_IconPromo")
        .field("IconImage", &Show_IconPromo::IconImage)
        .state("storeLinkNo", &Show_IconPromo::storeLinkNo)
        .staticField("ins", &Show_IconPromo::ins)
        .handler("Showgame", &Show_IconPromo::Showgame);
}

}  // namespace talon
