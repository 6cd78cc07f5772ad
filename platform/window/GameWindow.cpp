/*
 * Runs the game's window: SDL events come in, input actions go out, and each frame is drawn and
 * shown. pollEvents gives window shortcuts and the settings panel first pick of the events and
 * passes the rest to the input mapper, from which takeInput collects a frame's actions. draw fits
 * the picture into the window, updates the mapper's letterbox, then paints the world, the canvases
 * and the overlays in that order. capture reads what draw left in the back buffer, so it belongs
 * between draw and present. The GL objects need the context, so they are released before it on
 * every path.
 */
#include "platform/window/GameWindow.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/DisplayCheck.h"
#include "platform/window/ElementDrawings.h"
#include "platform/window/FontAtlas.h"
#include "platform/window/ProgramCache.h"
#include "platform/window/TextureCache.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/WorldRenderer.h"
#include "platform/window/WorldTarget.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <cstdlib>

namespace talon {
namespace {

double secondsSince(std::uint64_t start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

struct Desktop {
    std::string drivers;  ///< SDL's video drivers for it, in order
    std::string displays;  ///< as a person names them: "the display :0"
};

// With both variables set, the drivers are "x11,wayland" and the text joins both displays with
// "or", each followed by its variable's name. An empty variable counts as unset.
Desktop desktopOfEnvironment() {
    Desktop desktop;
    const auto add = [&](const char* variable, const char* driver, const char* kind) {
        const char* name = std::getenv(variable);
        if (!name || !*name) return;
        desktop.drivers += (desktop.drivers.empty() ? "" : ",") + std::string(driver);
        desktop.displays += (desktop.displays.empty() ? "" : " or ") + std::string(kind) + name + " (" + variable + ")";
    };
    add("DISPLAY", "x11", "the display ");
    add("WAYLAND_DISPLAY", "wayland", "the Wayland display ");
    // With neither set, both drivers are still tried, and the error text can name no display.
    if (desktop.drivers.empty()) desktop = {"x11,wayland", "a display"};
    return desktop;
}

}  // namespace

// The qualification is needed: a plain displayMissing() would find this member and call itself
// without end.
std::string GameWindow::displayMissing() { return talon::displayMissing(); }

std::filesystem::path GameWindow::defaultFont() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

GameWindow::GameWindow(const WindowOptions& options) : options_(options) {
    // Keeps SDL from repeating touches as mouse events, which would count one finger twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Only the desktop the environment names will do (SDL_VIDEODRIVER still chooses): when its
    // display cannot be opened, SDL would otherwise fall through to a console or off-screen
    // driver and the game would play where nobody sees it.
    const Desktop desktop = desktopOfEnvironment();
    // Override priority lets the hint win over values set earlier; it is skipped when the person
    // running the game has picked a driver.
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); !chosen || !*chosen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, desktop.drivers.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw WindowError("cannot open " + desktop.displays + " (" + SDL_GetError() + ")");
    // Controllers are optional: without them, or with a broken joystick driver, play goes on by
    // keyboard and mouse. Those plugged in already arrive as "added" events, like later ones.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::info(std::string("No game controllers: ") + SDL_GetError());
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The world is drawn with a depth buffer of its own (WorldTarget) and the interface needs
    // none, so the window has none to clear and keep.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow(
        "Talon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError(std::string("no window: ") + SDL_GetError());
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // Copied before the cleanup, whose SDL calls may replace the error text.
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("no OpenGL 3.3 core context: " + why);
    }
    // Applies to the current context, which SDL_GL_CreateContext has just made current.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    if (!options.programCache.empty()) programs_ = std::make_unique<ProgramCache>(options.programCache);
    // The destructor does not run when a constructor throws, so the catch block undoes the work by
    // hand. Left to the members' own destructors, the GL objects would be deleted after their
    // context was gone.
    try {
        font_ = std::make_unique<FontAtlas>(options.font.empty() ? defaultFont() : options.font);
        textures_ = std::make_unique<TextureCache>();
        world_ = std::make_unique<WorldRenderer>();
        worldTarget_ = std::make_unique<WorldTarget>();
        // Takes the font and the textures by reference, so they are made before it and released
        // after it.
        ui_ = std::make_unique<UiRenderer>(*font_, *textures_, options.drawings ? *options.drawings : ElementDrawings::standard());
    } catch (const std::exception& e) {
        // Reverse order of creation; whatever was not reached is still null, and resetting it does
        // nothing.
        ui_.reset();
        worldTarget_.reset();
        world_.reset();
        textures_.reset();
        font_.reset();
        programs_.reset();
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError(e.what());
    }
    // Gives the first present() a starting point for its frame time.
    lastPresent_ = SDL_GetPerformanceCounter();
}

GameWindow::~GameWindow() {
    for (SDL_GameController* pad : controllers_) SDL_GameControllerClose(pad);
    // Explicit and in this order, because the members would otherwise be destroyed after this
    // body, when the context no longer exists.
    ui_.reset();
    worldTarget_.reset();
    world_.reset();
    textures_.reset();
    font_.reset();
    programs_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    // SDL's video stays up (it goes with the process): quitting it unloads the GL driver, and a
    // driver unloaded takes the names of what it keeps away from leak reports.
}

// Takes each event through the checks in order, where a continue keeps it from the game. The queue
// is emptied even after a quit event, and the result is reported at the end.
bool GameWindow::pollEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        // The same field means two things: a device index when a controller is added, an instance
        // id when one is removed. Hence the different parameters of the two methods.
        if (e.type == SDL_CONTROLLERDEVICEADDED) openController(e.cdevice.which);
        if (e.type == SDL_CONTROLLERDEVICEREMOVED) closeController(e.cdevice.which);
        // Applies while the panel is hidden; once it is shown, F3 goes to the panel's own handler
        // like other keys. The help closes so that the two do not overlap.
        if (settingsPanel_ && e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.sym == SDLK_F3 && !settingsPanel_->shown()) {
            settingsPanel_->show(true);
            help_ = false;
            continue;
        }
        if (settingsShown() && (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP)) {
            // The panel has the keyboard and the mouse's clicks: nothing of them reaches the game.
            if (settingsPanel_->handle(e)) applySettings();
            continue;
        }
        if (settingsShown() && (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)) {
            Vec2 point;
            // A click counts when it is the left button, does not come from touch and maps to a
            // point of the picture. Other presses and the releases are swallowed as well, while
            // mouse motion still goes on to the input mapper.
            if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID &&
                input_.letterbox().toReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y), point) &&
                settingsPanel_->click(point))
                applySettings();
            continue;
        }
        // Ignoring key repeats keeps a held key from flickering the overlay. F1 and F2 do not stop
        // here: the event also reaches the input mapper.
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.sym == SDLK_F1) help_ = !help_;
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.sym == SDLK_F2) developerOn_ = !developerOn_;
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0 &&
            (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
            setFullscreen(!fullscreen());
            continue;  // Alt+Enter is the window's, not the game's
        }
        input_.handle(e);
    }
    return open;
}

void GameWindow::openController(int deviceIndex) {
    // A controller that does not open is passed over, and play continues without it.
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        controllers_.push_back(pad);
        Log::info(std::string("Game controller connected: ") + SDL_GameControllerName(pad));
    }
}

void GameWindow::closeController(int instanceId) {
    // The instance id stays with a connected device while indices shift, so it decides which
    // handle to close. The handle is closed in the same step that removes it from the list, so the
    // destructor does not close it again.
    std::erase_if(controllers_, [&](SDL_GameController* pad) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != instanceId) return false;
        SDL_GameControllerClose(pad);
        return true;
    });
}

// Keeps a pointer to the settings, so they must outlive their use here. Key bindings apply at
// once; the fullscreen choice and window size are applied after a change in the panel.
void GameWindow::useSettings(UserSettings& settings) {
    settings_ = &settings;
    settingsPanel_ = std::make_unique<SettingsPanel>(settings);
    input_.setKeys(settings.keys);
}

// Reached through the panel, which exists once useSettings has set settings_, so the pointer needs
// no check. The callback comes last and finds the window already changed.
void GameWindow::applySettings() {
    input_.setKeys(settings_->keys);
    setFullscreen(settings_->fullscreen);
    // Comes after the fullscreen switch, so that the size goes to an ordinary window; it is left
    // alone while fullscreen is wanted.
    if (!settings_->fullscreen) SDL_SetWindowSize(window_, settings_->windowWidth, settings_->windowHeight);
    if (settingsChanged) settingsChanged();
}

bool GameWindow::cameraFollows() const { return options_.cameraFollows && (!settings_ || settings_->cameraFollow); }

// SDL's desktop flag includes the plain fullscreen bit, so either kind of fullscreen counts.
bool GameWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void GameWindow::setFullscreen(bool on) {
    // Lets applySettings call this after every change without a needless mode switch.
    if (on == fullscreen()) return;
    // A failure is logged and play goes on. No state is stored here, so fullscreen() keeps telling
    // what SDL really has.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::info(std::string("Fullscreen is not available: ") + SDL_GetError());
}

std::vector<InputAction> GameWindow::takeInput(const Engine& engine, float frameSeconds) {
    // The player's actions are gathered first; the camera follow then gets the list, along with
    // whether the player is dragging.
    std::vector<InputAction> actions = input_.takeFrame(frameSeconds);
    if (cameraFollows()) follow_.frame(engine, frameSeconds, input_.dragging(), actions);
    return actions;
}

std::string GameWindow::pathUnderPointer(const Engine&) const {
    const Vec2 p = input_.pointer();
    // The interface lies over the world, so it is asked first. The ray into the world ends at the
    // camera's far plane, and with nothing hit the path is empty.
    if (const UiSystem* ui = UiSystem::current())
        if (const UiElement* e = ui->raycast(p)) return e->object().path();
    if (const Camera* camera = Camera::showing()) {
        RaycastHit hit;
        const Ray ray = camera->ScreenPointToRay(p);
        if (Physics::Raycast(ray, hit, camera->farClip)) return hit.object().path();
    }
    return {};
}

void GameWindow::setModelFolder(const std::filesystem::path& folder) { world_->setModelFolder(folder); }

void GameWindow::draw(const Engine& engine) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    box_ = Letterbox::fit(w, h);
    // Mouse events come in window points, which differ from drawable pixels on high-density screens.
    Letterbox pointerBox = Letterbox::fit(ww, wh);
    input_.setLetterbox(pointerBox);

    glViewport(0, 0, w, h);
    // Black for the bars, and behind a scene without a camera (the menus draw their own).
    glClearColor(0.02f, 0.02f, 0.03f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The box counts from the top, GL from the bottom: in a height of 800, a box at 30 that is 720
    // high starts at 50 for GL.
    const int boxY = h - box_.y - box_.height;
    glViewport(box_.x, boxY, box_.width, box_.height);

    // The driver runs the work it is handed later (a software rasteriser at the swap, and its
    // timer queries see none of it), so the times are taken to the finished work; that waits,
    // so only while they are shown.
    const bool timed = options_.measureGpu || developerOn_;
    const std::uint64_t start = SDL_GetPerformanceCounter();
    if (Camera::showing()) {
        worldTarget_->begin(box_.width, box_.height);
        // The aspect is fixed because the letterbox keeps the picture at 16:9 whatever the
        // window's shape.
        world_->draw(engine, 16.0f / 9.0f);
        worldTarget_->end(box_.x, boxY, box_.width, box_.height);
    }
    // Taken before glFinish, so it covers handing over the work and not the wait for it.
    stats_.worldCpuMs = secondsSince(start) * 1000.0;
    if (timed) glFinish();
    const std::uint64_t worldDone = SDL_GetPerformanceCounter();
    // The interface is laid out for a height of 1080, so a picture 720 high is drawn at two
    // thirds.
    ui_->begin(static_cast<float>(box_.height) / 1080.0f);
    // Null during touch play; otherwise the renderer gets the current key bindings.
    ui_->setKeyboardPlay(input_.touchPlay() ? nullptr : &input_.keys());
    ui_->drawCanvases(engine, input_.pointer(), input_.pointerHeld());
    // Later layers cover earlier ones: canvases, help, settings, and the developer overlay on top.
    if (help_) {
        // Rebuilt in each frame the help is shown, so changed key bindings appear at once.
        helpLines_ = input_.bindings();
        helpLines_.insert(helpLines_.end(), InputMapper::gamepadBindings().begin(), InputMapper::gamepadBindings().end());
        helpOverlay_.draw(*ui_, helpLines_);
    }
    if (settingsShown()) settingsPanel_->draw(*ui_);
    if (developerOn_) {
        // The game's callback gets an empty list, so lines from the frame before do not pile up.
        lines_.clear();
        if (gameLines) gameLines(lines_);
        developer_.draw(*ui_, stats_, lines_, pathUnderPointer(engine));
    }
    ui_->end();
    stats_.uiCpuMs = secondsSince(worldDone) * 1000.0;
    if (timed) glFinish();
    // Both spans end now, so their difference is the time from start to worldDone: 12 ms less 5 ms
    // leaves 7 ms for the world. Without the waits the figures would mean little, so 0 is
    // reported.
    stats_.worldMs = timed ? (secondsSince(start) - secondsSince(worldDone)) * 1000.0 : 0;
    stats_.uiMs = timed ? secondsSince(worldDone) * 1000.0 : 0;
    stats_.shapes = world_->instancesDrawn();
    stats_.drawCalls = world_->drawCalls() + ui_->drawCalls();
}

// Call it after draw and before present: a swap leaves the back buffer's contents undefined. The
// size is that of the last draw's box.
Image GameWindow::capture() const {
    Image image;
    image.width = box_.width;
    image.height = box_.height;
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    int h = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &h);
    std::vector<std::uint8_t> rows(image.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(box_.x, h - box_.y - box_.height, box_.width, box_.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // GL returns the bottom row first, so the rows are turned over: in a picture 720 high, row 0
    // comes from row 719.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(rows.data() + static_cast<std::size_t>(image.height - 1 - y) * stride, stride,
                    image.rgba.data() + static_cast<std::size_t>(y) * stride);
    // Blending can leave any alpha in the buffer; every fourth byte is set to 255 so the picture
    // is opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

void GameWindow::present() {
    SDL_GL_SwapWindow(window_);
    // Measured from the end of the previous present to the end of this one, so it includes the
    // game's own work and any wait for the display's refresh.
    stats_.frameMs = secondsSince(lastPresent_) * 1000.0;
    lastPresent_ = SDL_GetPerformanceCounter();
}

}  // namespace talon
