#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace talon {

class Text;
class UiImage;

/// The "Loading" screen: one second of game time after it starts it loads "GamePlay";
/// meanwhile its bar fills quickly to nine tenths, tied to no load progress.
class loading : public Behaviour {
public:
    /// The cosmetic bar.
    Ref<UiImage> LoadingBar;
    /// The label showTips writes a tip to.
    Ref<Text> tipsTextField;
    /// The tip texts.
    std::vector<std::string> Tips;

    void OnBegin() override;
    /// Adds 0.1 to the bar while it is at most 0.9.
    void OnFrame() override;

    /// Shows a randomly picked tip in tipsTextField.
    void showTips();

    static void Register();

private:
    Routine loadGame();
};

}  // namespace talon
