#pragma once

namespace talon {

/// Something that covers the whole game, as a full-screen ad does on a phone. While it covers the
/// game, the game's frames are held: no input, hooks, routines, physics or scenario steps run,
/// and the frame's time goes to the cover instead, so that it can end.
///
/// The runtime asks at the start of each frame: `if (GameCover::holdFrame(dt)) return;`.
class GameCover {
public:
    virtual ~GameCover() = default;
    /// True while the game is covered.
    virtual bool covering() const = 0;
    /// A frame of `unscaledDt` seconds passed while the game was covered.
    virtual void coveredFrame(float unscaledDt) = 0;

    /// Installs the cover of this run (nullptr: none).
    static void install(GameCover* cover);
    static GameCover* installed();
    /// Hands the frame to the installed cover when it covers the game; true when the game's
    /// frame is to be held.
    static bool holdFrame(float unscaledDt);
};

}  // namespace talon
