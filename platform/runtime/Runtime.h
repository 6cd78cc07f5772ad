#pragma once

#include "platform/core/BackgroundWork.h"
#include "platform/core/Content.h"
#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/FaultLog.h"
#include "platform/core/Settings.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace talon {

class InputSystem;
class UiSystem;
class PhysicsSystem;
class StorageSystem;
class NetSystem;
class SettingsAppIdentity;
class SandboxUrlOpener;
class SandboxWallClock;

class Runtime;

/// A service a runtime hosts (a sandbox for the ad networks, analytics, the store): installed
/// after the platform is up, in order, and uninstalled before it goes, in reverse order. An
/// install that throws fails the runtime's start, after the ones before it are uninstalled.
struct RuntimeService {
    std::function<void(Runtime&)> install;
    std::function<void(Runtime&)> uninstall;
};

struct RuntimeOptions {
    std::filesystem::path contentDir = "content";
    /// The persistent data folder; empty: $XDG_DATA_HOME/talon (or ~/.local/share/talon).
    std::filesystem::path dataDir;
    /// The data folder is removed after the run: nothing in it is synced to disk.
    bool throwawayData = false;
    /// When another game holds the data folder: wait for it instead of refusing to start.
    bool waitForData = false;
    /// Overrides of content/settings.json, applied in order, each with the name errors show.
    std::vector<std::pair<nlohmann::json, std::string>> settingsOverrides;
    /// When background work (pictures) comes back: at the next frame for scripted runs, which
    /// must give the same trace every time; as soon as ready for real-time hosts.
    BackgroundWork::Handover backgroundHandover = BackgroundWork::Handover::NextFrame;
    /// The services this runtime hosts; the app chooses them (the sandboxes, on this machine).
    std::vector<RuntimeService> services;
};

/// The whole runtime a game runs on: the engine and its content, settings, and every subsystem
/// taking part in the frame (input, UI, physics, network, storage), plus the sandbox services.
/// A runtime installs a context of its own for its lifetime and provides itself, its settings,
/// engine, systems and ports there; when it goes, the context that was current before is current
/// again, untouched. Game libraries add their types through `addGameLibrary`.
class Runtime {
public:
    /// Reads settings and content and opens the stores; throws ContentError or StorageError.
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The runtime of the current context; throws std::logic_error when none runs.
    static Runtime& current();
    /// The context this runtime installed: the place of everything it provides.
    Context& context() { return scope_.context(); }

    Engine& engine() { return engine_; }
    Content& content() { return *content_; }
    const Settings& settings() const { return settings_; }
    InputSystem& input() { return *input_; }
    UiSystem& ui() { return *ui_; }
    PhysicsSystem& physics() { return *physics_; }
    StorageSystem& storage() { return *storage_; }
    NetSystem& net() { return *net_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    /// The wall clock the game reads; a scenario step moves it.
    SandboxWallClock& wallClock() { return *wallClock_; }

    /// Loads the first scene (by name, or build position 0 when empty).
    void start(const std::string& scene = {});
    void frame(float unscaledDt);

    /// Adds a game library whose types every runtime from now on registers; a library is
    /// registered once per process, by identity, so adding it again changes nothing.
    static void addGameLibrary(void (*registerTypes)());
    /// Registers the platform's types and those of every game library added so far, as a
    /// runtime does when it starts: for readers of the registry that start none.
    static void registerTypes();

    /// The default data folder of this user.
    static std::filesystem::path defaultDataDir();

    /// Runs at the start of every frame, after input and before UI (scenario steps).
    void setFrameStartHook(std::function<void()> hook);

private:
    class FrameStartSystem;
    /// Unloads the scenes, removes the systems and the platform services, restores the current
    /// runtime and settings.
    void tearDown();
    /// Opens content, storage and every system; on a throw, what was made goes with the members.
    void startPlatform();
    /// First, so that everything the members below provide lands in this runtime's context.
    ContextScope scope_;
    /// The faults game code reports during this run; its repeats are logged when it goes.
    FaultLog faults_;
    ContextEntry<FaultLog> faultsEntry_{&faults_};
    RuntimeOptions options_;
    std::filesystem::path dataDir_;
    Settings settings_;
    Engine engine_;
    std::unique_ptr<Content> content_;
    std::unique_ptr<StorageSystem> storage_;
    std::unique_ptr<BackgroundWork> background_;
    std::unique_ptr<NetSystem> net_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<FrameStartSystem> frameStart_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<SettingsAppIdentity> identity_;
    std::unique_ptr<SandboxUrlOpener> urls_;
    std::unique_ptr<SandboxWallClock> wallClock_;
};

}  // namespace talon
