#pragma once

#include "platform/window/InputMapper.h"

#include <vector>

namespace talon {

class Engine;

/// The window's following camera: keeps the game's orbit camera behind the bird ("Player") by
/// giving the input a player would, the secondary button held ("Mouse1") and a sideways drag
/// ("Mouse X", by the numbers of `OrbitFollow`), so that a recording holds the drag and `talon run` replays it to the same game.
///
/// It drives only while the main camera is the one shown and a "Player" object is live, and it
/// stands aside while the player drags with the secondary button, and for `kResumeSeconds`
/// after, so that a player may look around and let the camera swing back by itself. While it
/// drives, the pointer's plain motion does not reach "Mouse X" and "Mouse Y" (the held button
/// would turn the camera with it).
class CameraFollow {
public:
    static constexpr float kResumeSeconds = 2.0f;

    /// Rewrites one frame's input: `actions` are the player's (InputMapper::takeFrame);
    /// `playerDragging` whether the player holds the secondary button; `frameSeconds` the
    /// frame's unscaled length.
    void frame(const Engine& engine, float frameSeconds, bool playerDragging, std::vector<InputAction>& actions);

    /// Driving the camera now.
    bool driving() const { return holding_; }

private:
    void stop(std::vector<InputAction>& actions, bool releaseButton);
    void setDrag(float value, std::vector<InputAction>& actions);

    bool holding_ = false;
    float drag_ = 0;
    float resumeIn_ = 0;
};

}  // namespace talon
