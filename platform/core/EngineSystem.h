#pragma once

namespace talon {

/// A runtime subsystem that takes part in the frame (input, physics, network, storage). The
/// engine calls these in the order systems were added, at the points of the frame order.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Start of the frame, before anything else (input, network polling).
    virtual void beginFrame() {}
    /// One fixed physics step of `dt` seconds, after every OnPhysicsStep: simulate, then raise
    /// zone and impact hooks.
    virtual void physicsStep(float) {}
    /// End of the frame, after the destruction queue (storage commit).
    virtual void endFrame() {}
    /// A scene is about to be unloaded; its objects still exist.
    virtual void sceneUnloading(class Scene&) {}
};

}  // namespace talon
