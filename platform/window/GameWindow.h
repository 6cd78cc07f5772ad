#pragma once

#include "platform/media/Image.h"
#include "platform/window/CameraFollow.h"
#include "platform/window/DeveloperOverlay.h"
#include "platform/window/HelpOverlay.h"
#include "platform/window/InputMapper.h"
#include "platform/window/SettingsPanel.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct SDL_Window;
struct _SDL_GameController;

namespace talon {

class Engine;
class FontAtlas;
class ProgramCache;
class TextureCache;
class ElementDrawings;
class UiRenderer;
class WorldRenderer;
class WorldTarget;

/// The window could not be opened (no display, no OpenGL 3.3, no font); the text says why.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    /// Client area, window pixels.
    int width = 1280;
    int height = 720;
    /// Cover the whole screen (the desktop's own resolution) rather than a window.
    bool fullscreen = false;
    /// Wait for the display's refresh when presenting.
    bool vsync = true;
    /// Time the world and the interface to their finished work in every frame (the benchmark),
    /// not only while the developer overlay shows the times.
    bool measureGpu = false;
    /// The camera follows the bird's heading (CameraFollow); off: the plain orbit camera, turned
    /// only by the player's own drag. With settings (useSettings), their camera follow must be
    /// on as well, so the player switches it in the settings panel.
    bool cameraFollows = true;
    /// Where the GL programs are kept between runs (ProgramCache::defaultFolder() for the game);
    /// empty: compiled at each start.
    std::filesystem::path programCache;
    /// TrueType font of the interface; empty: DejaVu Sans from the system's fonts.
    std::filesystem::path font;
    /// How interface elements are drawn, outliving the window; none: the platform's own
    /// (ElementDrawings::standard()).
    const ElementDrawings* drawings = nullptr;
};

/// The desktop host's window: an SDL2 window with an OpenGL 3.3 core context, showing the
/// engine's scenes (WorldRenderer) and canvases (UiRenderer) in a 16:9 picture letterboxed in
/// the window, and the help (F1) and developer (F2) overlays over them. Keyboard, mouse and
/// touch events become input actions (InputMapper) that the host applies in its frames.
class GameWindow {
public:
    /// Why no window can open here ("no display: DISPLAY and WAYLAND_DISPLAY are unset"), or
    /// empty when one may.
    static std::string displayMissing();
    /// The font used when the options name none.
    static std::filesystem::path defaultFont();

    /// Opens the window; throws WindowError saying what is missing.
    explicit GameWindow(const WindowOptions& options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Handles the events waiting; false once the player closed the window.
    bool pollEvents();
    /// The input of the next frame, `frameSeconds` long (see InputMapper::takeFrame), with the
    /// following camera's drag when it is on.
    std::vector<InputAction> takeInput(const Engine& engine, float frameSeconds);

    /// Where the world's models are read from (the content's models/ folder).
    void setModelFolder(const std::filesystem::path& folder);
    /// Draws the engine's current view and the overlays into the back buffer.
    void draw(const Engine& engine);
    /// The picture drawn by the last `draw`, without the letterbox bars: RGBA, rows top down.
    Image capture() const;
    /// Shows the back buffer.
    void present();

    /// Records of the run, for the developer overlay.
    void noteTrace(std::string_view type, const nlohmann::json& fields) { developer_.noteTrace(type, fields); }
    /// The player's settings, which F3 (or F3 from the help) opens a panel on; the window takes
    /// their key bindings at once and after each change, then calls `settingsChanged`.
    void useSettings(UserSettings& settings);
    std::function<void()> settingsChanged;
    bool settingsShown() const { return settingsPanel_ && settingsPanel_->shown(); }

    /// Lines the game adds to the developer overlay, asked for while it is shown.
    std::function<void(std::vector<std::string>&)> gameLines;

    /// Whether the window covers the screen; F11 and Alt+Enter switch it.
    bool fullscreen() const;
    /// Whether the camera follows the bird now: the options allow it and the settings want it.
    bool cameraFollows() const;
    void setFullscreen(bool on);

    bool helpShown() const { return help_; }
    bool developerShown() const { return developerOn_; }
    /// Timings of the last `draw`.
    const FrameStats& stats() const { return stats_; }
    const Letterbox& letterbox() const { return box_; }

private:
    std::string pathUnderPointer(const Engine& engine) const;
    void applySettings();
    void openController(int deviceIndex);
    void closeController(int instanceId);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    WindowOptions options_;
    Letterbox box_;
    InputMapper input_;
    CameraFollow follow_;
    std::unique_ptr<ProgramCache> programs_;
    std::unique_ptr<FontAtlas> font_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<WorldTarget> worldTarget_;
    std::unique_ptr<UiRenderer> ui_;
    HelpOverlay helpOverlay_;
    std::vector<std::pair<std::string, std::string>> helpLines_;
    std::vector<_SDL_GameController*> controllers_;
    UserSettings* settings_ = nullptr;
    std::unique_ptr<SettingsPanel> settingsPanel_;
    DeveloperOverlay developer_;
    std::vector<std::string> lines_;
    FrameStats stats_;
    std::uint64_t lastPresent_ = 0;
    bool help_ = false;
    bool developerOn_ = false;
};

}  // namespace talon
