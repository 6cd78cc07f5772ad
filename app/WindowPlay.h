#pragma once

#include "app/PlayRecorder.h"
#include "platform/window/AudioOutput.h"
#include "platform/window/GameWindow.h"
#include "scenario/FrameHost.h"

#include <memory>
#include <optional>

namespace talon {

/// The window as the scenario runner's host: the runner's fixed frames are paced to the wall
/// clock (so game time runs at real speed and physics keeps its fixed step), each frame takes the
/// keyboard, mouse and touch input gathered since the last one, and frames are drawn at the
/// display's rate and their sounds played; when drawing falls behind, up to three frames run between two pictures so
/// that game time does not fall behind the clock. With a recorder, the play is written as a
/// scenario when it ends.
class WindowPlay : public FrameHost {
public:
    /// `settings` are the player's; each change made in the settings panel is written to
    /// `settingsFile`, unless it is empty.
    WindowPlay(const WindowOptions& options, std::optional<std::filesystem::path> record, UserSettings settings = {},
               std::filesystem::path settingsFile = {});
    ~WindowPlay() override;

    void started(Runtime& runtime, const Scenario& scenario) override;
    void frameStart(Runtime& runtime, double t) override;
    bool frameDone(Runtime& runtime, double t) override;
    void stepRan(const ScenarioStep& step, double t) override;
    void traced(std::string_view type, const nlohmann::json& fields) override;
    void screenshot(const std::filesystem::path& file) override;
    /// Writes the recording, when recording; throws when it cannot.
    void ended(double t) override;

    /// Whether the developer overlay (F2) is shown.
    bool developerShown() const { return window_.developerShown(); }
    /// Whether the window covers the screen (F11, Alt+Enter).
    bool fullscreen() const { return window_.fullscreen(); }
    /// Whether the camera follows the bird now (the window option and the settings' switch).
    bool cameraFollows() const { return window_.cameraFollows(); }
    /// Whether the settings panel (F3) is open.
    bool settingsShown() const { return window_.settingsShown(); }
    /// Timings of the last picture.
    const FrameStats& stats() const { return window_.stats(); }

private:
    /// Turns the desktop's own actions into the game's: Escape into a press of the back button
    /// on top, focus loss into the pause button's. False: the action does nothing.
    bool desktopAction(InputAction& action);
    void clickPath(const std::string& path);
    void developerLines(std::vector<std::string>& lines) const;

    void settingsChanged();

    UserSettings settings_;
    std::filesystem::path settingsFile_;
    GameWindow window_;
    std::unique_ptr<PlayRecorder> recorder_;
    std::unique_ptr<AudioOutput> audio_;
    Runtime* runtime_ = nullptr;
    std::uint64_t startCounter_ = 0;
    double clockOffset_ = 0;
    double frameSeconds_ = 1.0 / 60.0;
    int skipped_ = 0;
    /// Escape went to a back button: its release is not the game's either.
    bool escapeTaken_ = false;
};

}  // namespace talon
