#pragma once

namespace talon {

class Context;

/// Something that covers the whole game, as a full-screen ad does on a phone. While it covers the
/// game, the game's frames are held: no input, hooks, routines, physics or scenario steps run,
/// and the frame's time goes to the cover instead, so that it can end.
///
/// A runtime's cover is the context's entry of this type; the runtime asks at the start of each
/// frame: `if (GameCover::holdFrame(context, dt)) return;`.
class GameCover {
public:
    virtual ~GameCover() = default;
    /// True while the game is covered.
    virtual bool covering() const = 0;
    /// A frame of `unscaledDt` seconds passed while the game was covered.
    virtual void coveredFrame(float unscaledDt) = 0;

    /// Hands the frame to the cover of `context` when it covers the game; true when the game's
    /// frame is to be held.
    static bool holdFrame(Context& context, float unscaledDt);
    /// The same for the current context.
    static bool holdFrame(float unscaledDt);
};

}  // namespace talon
