#pragma once

#include "platform/core/Content.h"
#include "platform/core/Engine.h"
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

struct RuntimeOptions {
    std::filesystem::path contentDir = "content";
    /// The persistent data folder; empty: $XDG_DATA_HOME/talon (or ~/.local/share/talon).
    std::filesystem::path dataDir;
    /// The data folder is removed after the run: nothing in it is synced to disk.
    bool throwawayData = false;
    /// Overrides of content/settings.json, applied in order, each with the name errors show.
    std::vector<std::pair<nlohmann::json, std::string>> settingsOverrides;
    /// Where relative `file:` addresses are read from; empty: the working folder.
    std::filesystem::path fileFolder;
};

/// The whole runtime a game runs on: the engine and its content, settings, and every subsystem
/// taking part in the frame (input, UI, physics, network, storage), plus the sandbox services.
/// Game libraries add their types through `addGameLibrary` before a runtime starts.
class Runtime {
public:
    /// Reads settings and content and opens the stores; throws ContentError or StorageError.
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();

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

    /// Registers the component types of a game library once for every runtime.
    static void addGameLibrary(std::function<void()> registerTypes);
    /// Hooks for services that game libraries install (ad sandboxes, analytics): called after
    /// the platform is up, and before it goes.
    static void addServiceHooks(std::function<void(Runtime&)> install, std::function<void(Runtime&)> uninstall);

    /// The default data folder of this user.
    static std::filesystem::path defaultDataDir();

    /// Runs at the start of every frame, after input and before UI (scenario steps).
    void setFrameStartHook(std::function<void()> hook);
    /// The ad sandbox installs how a scenario's "ads" step changes its networks.
    void setAdsBehaviourHandler(std::function<void(const nlohmann::json& change, const std::string& where)> handler);
    /// Applies a scenario's "ads" step; throws when no sandbox is installed or the change is bad.
    void applyAdsBehaviour(const nlohmann::json& change, const std::string& where);

private:
    class FrameStartSystem;
    /// Unloads the scenes, removes the systems and the platform services, restores the current
    /// runtime and settings.
    void tearDown();
    /// Opens content, storage and every system; on a throw, what was made goes with the members.
    void startPlatform();
    RuntimeOptions options_;
    std::filesystem::path dataDir_;
    Settings settings_;
    Engine engine_;
    std::unique_ptr<Content> content_;
    std::unique_ptr<StorageSystem> storage_;
    std::unique_ptr<NetSystem> net_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<FrameStartSystem> frameStart_;
    std::function<void(const nlohmann::json&, const std::string&)> adsHandler_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<SettingsAppIdentity> identity_;
    std::unique_ptr<SandboxUrlOpener> urls_;
    std::unique_ptr<SandboxWallClock> wallClock_;
    Runtime* previous_ = nullptr;
};

}  // namespace talon
