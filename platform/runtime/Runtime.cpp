#include "platform/runtime/Runtime.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/net/NetSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/GameCover.h"
#include "platform/runtime/PlatformLibraries.h"
#include "platform/services/AppIdentity.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/WallClock.h"
#include "platform/storage/StorageSystem.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cstdlib>

namespace talon {
namespace {

// A function-local static is built on first use, so addGameLibrary works even when called from
// another file's static initialiser.
std::vector<void (*)()>& gameLibraries() {
    static std::vector<void (*)()> l;
    return l;
}

/// Registers what is not registered yet, so a library added after the first runtime still is.
void registerAllTypes() {
    TypeRegistry::instance().addLibrary(&registerPlatformLibraries);
    for (auto* lib : gameLibraries()) TypeRegistry::instance().addLibrary(lib);
}

}  // namespace

/// Runs the frame-start hook between input and UI, so scripted presses and touches are seen by
/// the UI and by every hook of the same frame.
class Runtime::FrameStartSystem : public EngineSystem {
public:
    std::function<void()> hook;
    void beginFrame() override {
        // The hook is empty until setFrameStartHook is called, and calling an empty std::function
        // throws.
        if (hook) hook();
    }
};

void Runtime::registerTypes() { registerAllTypes(); }

void Runtime::addGameLibrary(void (*registerTypes)()) {
    // Libraries are compared by function address, so two different functions that register the
    // same types count as two libraries.
    if (std::find(gameLibraries().begin(), gameLibraries().end(), registerTypes) == gameLibraries().end())
        gameLibraries().push_back(registerTypes);
}

std::filesystem::path Runtime::defaultDataDir() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "talon";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local" / "share" / "talon";
    return std::filesystem::path(".talon-data");
}

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    registerAllTypes();
    settings_.applyFile(options_.contentDir / "settings.json", (options_.contentDir / "settings.json").generic_string());
    // Overrides go on top of the file and must all be in before startPlatform, where the network
    // and physics systems are constructed from these settings.
    for (auto& [json, source] : options_.settingsOverrides) settings_.apply(json, source);
    context().provide<const Settings>(&settings_);
    startPlatform();
    context().provide<Runtime>(this);
    // Counts the services whose install step has completed. If services[2] throws, the count is 2,
    // so the handler uninstalls 1 and then 0 and leaves out the one that failed. The cleanup has
    // to happen here because a constructor that throws never gets its destructor run.
    std::size_t installed = 0;
    try {
        for (; installed < options_.services.size(); ++installed)
            if (options_.services[installed].install) options_.services[installed].install(*this);
    } catch (...) {
        // Leave nothing pointing at a runtime that never finished starting.
        while (installed-- > 0)
            if (options_.services[installed].uninstall) options_.services[installed].uninstall(*this);
        tearDown();
        throw;
    }
}

void Runtime::startPlatform() {
    // First: a bad clock setting stops the start before any store is opened.
    wallClock_ = std::make_unique<SandboxWallClock>();
    dataDir_ = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
    content_ = std::make_unique<Content>(engine_, options_.contentDir);
    registerPlatformAssets(*content_);
    engine_.setSceneSource(content_.get());

    storage_ = std::make_unique<StorageSystem>(dataDir_, options_.throwawayData ? Durability::Throwaway : Durability::Full,
                                               options_.waitForData ? DataFolderLock::Wait::Yes : DataFolderLock::Wait::No);
    background_ = std::make_unique<BackgroundWork>(options_.backgroundHandover);
    net_ = std::make_unique<NetSystem>(settings_, engine_.clock());
    // The settings' relative `file:` addresses name files of the content folder, wherever the
    // program runs from.
    net_->client().setFileFolder(std::filesystem::absolute(options_.contentDir));
    input_ = std::make_unique<InputSystem>();
    frameStart_ = std::make_unique<FrameStartSystem>();
    engine_.addSystem(*background_);
    engine_.addSystem(*net_);
    engine_.addSystem(*input_);
    engine_.addSystem(*frameStart_);
    ui_ = std::make_unique<UiSystem>(engine_, input_->state());  // adds itself, after input
    physics_ = std::make_unique<PhysicsSystem>(settings_);
    engine_.addSystem(*physics_);
    engine_.addSystem(*storage_);

    identity_ = std::make_unique<SettingsAppIdentity>();
    urls_ = std::make_unique<SandboxUrlOpener>();
    context().provide<AppIdentity>(identity_.get());
    context().provide<UrlOpener>(urls_.get());
    context().provide<WallClock>(wallClock_.get());
}

// Services go while the platform is still whole, because their uninstall functions use the engine
// and the context.
Runtime::~Runtime() {
    for (auto it = options_.services.rbegin(); it != options_.services.rend(); ++it)
        if (it->uninstall) it->uninstall(*this);
    tearDown();
}

void Runtime::tearDown() {
    engine_.unloadAll();
    context().provide<AppIdentity>(nullptr);
    context().provide<UrlOpener>(nullptr);
    context().provide<WallClock>(nullptr);
    for (EngineSystem* s : std::initializer_list<EngineSystem*>{background_.get(), net_.get(), input_.get(), frameStart_.get(),
                                                                physics_.get(), storage_.get()})
        if (s) engine_.removeSystem(*s);
    physics_.reset();
    ui_.reset();
    background_.reset();
    storage_.reset();
    context().provide<Runtime>(nullptr);
}

Runtime& Runtime::current() { return Context::current().require<Runtime>("no runtime is running"); }

void Runtime::start(const std::string& scene) { engine_.loadSceneNow(scene.empty() ? engine_.sceneNameAt(0) : scene); }

// A held frame skips the engine altogether, so its systems, network and storage included, get no
// turn until the cover lets go.
void Runtime::frame(float unscaledDt) {
    // The device's clock runs on while an ad covers the game.
    wallClock_->advance(unscaledDt);
    // A full-screen ad covers the game as on a phone: its frames wait until the ad closes.
    if (GameCover::holdFrame(context(), unscaledDt)) return;
    engine_.frame(unscaledDt);
}

// Replaces the earlier hook, as there is only one; an empty function clears it.
void Runtime::setFrameStartHook(std::function<void()> hook) { frameStart_->hook = std::move(hook); }

}  // namespace talon
