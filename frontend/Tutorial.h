#pragma once

#include "frontend/BtnsInfo.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace talon {

/// The first-run tutorial of the game screen: hides the on-screen controls, then brings them
/// back one step at a time with a pointing hand and an explanation. Finishing or skipping it
/// stores "Tutorial" = 1, so it never returns. A step whose control's name contains "MiniMap"
/// is the minimap: its canvas is switched off and on instead of its object.
class Tutorial : public Behaviour {
public:
    /// The panel behind the explanation.
    Ref<SceneObject> InfoPnl;
    /// The next control.
    Ref<SceneObject> Nextbtn;
    /// The steps, in order.
    std::vector<BtnsInfo> ins = std::vector<BtnsInfo>(5);
    /// The current step.
    int x = 0;

    /// Hides every step's control (the minimap's canvas), then shows step 0.
    void OnBegin() override;
    /// Goes to the next step, or ends the tutorial after the last.
    void Next();
    /// Brings every control back (the minimap too), stores "Tutorial" = 1 and has the live quest
    /// manager replay the quest, which reloads the game scene without the tutorial.
    void SkipTutorial();

    static void Register();

private:
    void TutInfo(int a);
    /// Step `index`, or nullptr after reporting it missing.
    const BtnsInfo* step(int index) const;
    static bool isMinimap(const SceneObject& control);
    void setMinimapCanvas(SceneObject& control, bool enabled, int index) const;
    /// Shows or hides control `index` (the minimap by its canvas); skipped when it is not set.
    void showControl(std::size_t index, bool shown) const;
};

}  // namespace talon
