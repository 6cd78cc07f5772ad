#include "platform/runtime/Runtime.h"

#include "platform/core/Log.h"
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

#include <cstdlib>

namespace talon {
namespace {

Runtime*& currentRuntime() {
    static Runtime* r = nullptr;
    return r;
}

std::vector<std::function<void()>>& gameLibraries() {
    static std::vector<std::function<void()>> l;
    return l;
}

struct ServiceHooks {
    std::function<void(Runtime&)> install;
    std::function<void(Runtime&)> uninstall;
};

std::vector<ServiceHooks>& serviceHooks() {
    static std::vector<ServiceHooks> h;
    return h;
}

void registerAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerPlatformLibraries();
    for (auto& lib : gameLibraries()) lib();
}

}  // namespace

/// Runs the frame-start hook between input and UI, so scripted presses and touches are seen by
/// the UI and by every hook of the same frame.
class Runtime::FrameStartSystem : public EngineSystem {
public:
    std::function<void()> hook;
    void beginFrame() override {
        if (hook) hook();
    }
};

void Runtime::addGameLibrary(std::function<void()> registerTypes) { gameLibraries().push_back(std::move(registerTypes)); }

void Runtime::addServiceHooks(std::function<void(Runtime&)> install, std::function<void(Runtime&)> uninstall) {
    serviceHooks().push_back({std::move(install), std::move(uninstall)});
}

std::filesystem::path Runtime::defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "talon";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local" / "share" / "talon";
    return std::filesystem::path(".talon-data");
}

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    registerAllTypes();
    settings_.applyFile(options_.contentDir / "settings.json", (options_.contentDir / "settings.json").generic_string());
    for (auto& [json, source] : options_.settingsOverrides) settings_.apply(json, source);
    Settings::setCurrent(&settings_);
    try {
        startPlatform();
    } catch (...) {
        Settings::setCurrent(nullptr);
        throw;
    }
    previous_ = currentRuntime();
    currentRuntime() = this;
    std::size_t installed = 0;
    try {
        for (; installed < serviceHooks().size(); ++installed)
            if (serviceHooks()[installed].install) serviceHooks()[installed].install(*this);
    } catch (...) {
        // Leave nothing pointing at a runtime that never finished starting.
        while (installed-- > 0)
            if (serviceHooks()[installed].uninstall) serviceHooks()[installed].uninstall(*this);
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

    storage_ = std::make_unique<StorageSystem>(dataDir_, options_.throwawayData ? Durability::Throwaway : Durability::Full);
    net_ = std::make_unique<NetSystem>(settings_, engine_.clock());
    if (!options_.fileFolder.empty()) net_->client().setFileFolder(options_.fileFolder);
    input_ = std::make_unique<InputSystem>();
    frameStart_ = std::make_unique<FrameStartSystem>();
    engine_.addSystem(*net_);
    engine_.addSystem(*input_);
    engine_.addSystem(*frameStart_);
    ui_ = std::make_unique<UiSystem>(engine_, input_->state());  // adds itself, after input
    physics_ = std::make_unique<PhysicsSystem>(settings_);
    engine_.addSystem(*physics_);
    engine_.addSystem(*storage_);

    identity_ = std::make_unique<SettingsAppIdentity>();
    urls_ = std::make_unique<SandboxUrlOpener>();
    AppIdentity::install(identity_.get());
    UrlOpener::install(urls_.get());
    WallClock::install(wallClock_.get());
}

Runtime::~Runtime() {
    for (auto it = serviceHooks().rbegin(); it != serviceHooks().rend(); ++it)
        if (it->uninstall) it->uninstall(*this);
    tearDown();
}

void Runtime::tearDown() {
    engine_.unloadAll();
    AppIdentity::install(nullptr);
    UrlOpener::install(nullptr);
    WallClock::install(nullptr);
    for (EngineSystem* s : std::initializer_list<EngineSystem*>{net_.get(), input_.get(), frameStart_.get(), physics_.get(), storage_.get()})
        engine_.removeSystem(*s);
    physics_.reset();
    ui_.reset();
    storage_.reset();
    currentRuntime() = previous_;
    Settings::setCurrent(nullptr);
}

Runtime& Runtime::current() {
    if (!currentRuntime()) throw std::logic_error("no runtime is running");
    return *currentRuntime();
}

void Runtime::start(const std::string& scene) { engine_.loadSceneNow(scene.empty() ? engine_.sceneNameAt(0) : scene); }

void Runtime::frame(float unscaledDt) {
    // The device's clock runs on while an ad covers the game.
    wallClock_->advance(unscaledDt);
    // A full-screen ad covers the game as on a phone: its frames wait until the ad closes.
    if (GameCover::holdFrame(unscaledDt)) return;
    engine_.frame(unscaledDt);
}

void Runtime::setFrameStartHook(std::function<void()> hook) { frameStart_->hook = std::move(hook); }

void Runtime::setAdsBehaviourHandler(std::function<void(const nlohmann::json&, const std::string&)> handler) { adsHandler_ = std::move(handler); }

void Runtime::applyAdsBehaviour(const nlohmann::json& change, const std::string& where) {
    if (!adsHandler_) throw std::runtime_error("no sandbox ad networks are installed to change");
    adsHandler_(change, where);
}

}  // namespace talon
