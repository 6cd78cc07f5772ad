#pragma once

#include "platform/core/Behaviour.h"

namespace talon {

/// The reload timer: 10 s of game time after it begins, and then every 5 s plus a frame, it asks
/// the controller to reload the rewarded networks whose last load failed, when the device was
/// online at the configuration's start. It stands still while the game is paused.
class LoadRewarded : public Behaviour {
public:
    /// Seconds of scaled game time until the next reload check.
    float interval = 10;

    /// `interval` = 10.
    void OnBegin() override;
    /// Counts `interval` down by the frame's scaled time; once it is used up, sets it to 5 and
    /// reloads.
    void OnFrame() override;
    /// Counts `interval` down by the frame's scaled time; nothing else.
    void ConvertTimer();

    static void Register();
};

}  // namespace talon
