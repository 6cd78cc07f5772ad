/*
 * Walks the player through the entries of ins, with x as the current step. OnBegin hides the
 * controls and opens step 0, then each Next advances x and lets TutInfo swap the previous step's
 * hand and text for the new ones. Running past the last step, or skipping, sets the time scale to
 * 1 and stores the "Tutorial" pref. Missing references are reported under their path in ins, such
 * as "ins[2].InfoTxt".
 */
#include "frontend/Tutorial.h"

#include "contracts/LevelContracts.h"
#include "frontend/DesignerRefs.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Canvas.h"

namespace talon {

// The match is case-sensitive and may fall anywhere in the name: "MiniMapPanel" counts, "Minimap"
// does not.
bool Tutorial::isMinimap(const SceneObject& control) { return control.name().find("MiniMap") != std::string::npos; }

const BtnsInfo* Tutorial::step(int index) const {
    // Negative indexes are caught before the cast to std::size_t, which would turn -1 into a huge
    // number and give a misleading report.
    if (index < 0) {
        reportFault(*this, "ins[" + std::to_string(index) + "]", "does not exist");
        return nullptr;
    }
    return needEntry(ins, static_cast<std::size_t>(index), *this, "ins");
}

void Tutorial::setMinimapCanvas(SceneObject& control, bool enabled, int index) const {
    Canvas* canvas = control.getComponent<Canvas>();
    if (!canvas) {
        reportFault(*this, "ins[" + std::to_string(index) + "].Obj", "is the minimap but carries no Canvas");
        return;
    }
    canvas->setEnabled(enabled);
}

void Tutorial::showControl(std::size_t index, bool shown) const {
    // Indexes ins directly, so callers must pass an index below ins.size(); both loops that call
    // this do.
    SceneObject* control = need(ins[index].Obj, *this, "ins[" + std::to_string(index) + "].Obj");
    if (!control) return;
    if (isMinimap(*control))
        setMinimapCanvas(*control, shown, static_cast<int>(index));
    else
        control->setActive(shown);
}

void Tutorial::OnBegin() {
    // Hiding comes first; the other way round, the loop would hide step 0's control again.
    for (std::size_t i = 0; i < ins.size(); ++i) showControl(i, false);
    TutInfo(0);
}

void Tutorial::TutInfo(int a) {
    const BtnsInfo* now = step(a);
    if (!now) return;
    const std::string at = "ins[" + std::to_string(a) + "]";
    // Step 0 has no predecessor to clear.
    if (a >= 1) {
        if (const BtnsInfo* before = step(a - 1)) {
            const std::string was = "ins[" + std::to_string(a - 1) + "]";
            frontend::setShown(before->animatedHand, false, *this, was + ".animatedHand");
            frontend::setShown(before->InfoTxt, false, *this, was + ".InfoTxt");
        }
        frontend::setShown(InfoPnl, false, *this, "InfoPnl");
    }
    frontend::setShown(now->Obj, true, *this, at + ".Obj");
    frontend::setShown(now->InfoTxt, true, *this, at + ".InfoTxt");
    frontend::setShown(now->animatedHand, true, *this, at + ".animatedHand");
    frontend::setShown(InfoPnl, true, *this, "InfoPnl");
    frontend::setShown(Nextbtn, true, *this, "Nextbtn");
}

void Tutorial::Next() {
    // With five steps, the first four presses open steps 1 to 4 and the fifth makes x 5, which
    // ends the tutorial.
    x += 1;
    frontend::setShown(Nextbtn, false, *this, "Nextbtn");
    if (x < static_cast<int>(ins.size())) {
        TutInfo(x);
        return;
    }
    object().setActive(false);
    // An empty ins gives index -1 here: step reports it and returns nullptr, and the lines below
    // still finish the tutorial.
    if (const BtnsInfo* last = step(static_cast<int>(ins.size()) - 1)) {
        const std::string at = "ins[" + std::to_string(ins.size() - 1) + "]";
        frontend::setShown(last->animatedHand, false, *this, at + ".animatedHand");
        frontend::setShown(last->InfoTxt, false, *this, at + ".InfoTxt");
    }
    Time::setTimeScale(1);
    Prefs::setInt("Tutorial", 1);
    // Comes last because the calls above still use this component and its object.
    Engine::current().destroy(object());
}

void Tutorial::SkipTutorial() {
    // Covers the whole list, not just the current step, since later controls are still hidden at
    // this point.
    for (std::size_t i = 0; i < ins.size(); ++i) {
        const std::string at = "ins[" + std::to_string(i) + "]";
        showControl(i, true);
        frontend::setShown(ins[i].animatedHand, false, *this, at + ".animatedHand");
        frontend::setShown(ins[i].InfoTxt, false, *this, at + ".InfoTxt");
    }
    Time::setTimeScale(1);
    // Stored before RetryQuest, because the reloaded game scene must already find the tutorial
    // done. Without a live quest manager the pref is still kept.
    Prefs::setInt("Tutorial", 1);
    if (QuestFlow* quest = QuestFlow::live.get()) quest->RetryQuest();
}

void Tutorial::Register() {
    TypeRegistry::instance()
        .add<Tutorial>("Tutorial")
        .field("InfoPnl", &Tutorial::InfoPnl)
        .field("Nextbtn", &Tutorial::Nextbtn)
        .field("ins", &Tutorial::ins)
        .state("x", &Tutorial::x)
        .handler("Next", &Tutorial::Next)
        .handler("SkipTutorial", &Tutorial::SkipTutorial);
}

}  // namespace talon
