#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Context.h"
#include "platform/core/CopyRemap.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoadOperation.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talon {

/// Where scenes come from: the content loader, or a test that builds scenes in code.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    /// Scene names in build order; position 0 is the start-up scene.
    virtual const std::vector<std::string>& buildList() const = 0;
    /// Builds a scene by name, not yet loaded; throws on bad content.
    virtual std::unique_ptr<Scene> buildScene(const std::string& name) = 0;
};

/// The engine: owns the loaded scenes and the clock, runs the frame, schedules routines, keeps
/// the hook lists and the lifecycle of objects. An engine is the current one of the context it was
/// built in; its scenes and objects reach it directly (`SceneObject::engine()`), static helpers
/// (`Time`, `Engine::current()`) through the context.
///
/// Frame order: systems' beginFrame (input, network); pending OnBegin; physics steps for the
/// scaled time accumulated at the fixed step (each: every OnPhysicsStep, then systems'
/// physicsStep); pending OnBegin; OnFrame; routines and timers; OnLateFrame; destruction queue;
/// systems' endFrame (storage commit); pending scene change.
///
/// Each of those phases, and each wake or sleep of a subtree, is guarded: while it runs hooks the
/// engine is `busy()`, and structural changes its hooks make (a scene load, freeing a destroyed
/// object, compacting the hook lists, removing a system) wait for the end of the outermost phase.
/// Calls that cannot wait (`frame`, `unloadAll`) refuse with std::logic_error while busy.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    /// Destroys every scene, the kept objects and the templates, without running hooks, and ends
    /// every routine and timer; owners of systems call it before their systems go. Refused while
    /// busy.
    void unloadAll();

    static Engine& current();
    static Engine* currentOrNull();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    RoutineScheduler& routines() { return scheduler_; }
    void addSystem(EngineSystem& system);
    /// Takes a system out of the frame; while busy, it gets no further calls and leaves the list
    /// at the end of the phase.
    void removeSystem(EngineSystem& system);

    /// Runs one frame of `unscaledDt` seconds. Refused while busy (from a hook or a system).
    void frame(float unscaledDt);
    /// True while a frame phase, or a wake or sleep of a subtree, is running hooks.
    bool busy() const { return busy_ > 0; }
    /// Most physics steps one frame may run, so a long frame cannot stall the game.
    int maxPhysicsStepsPerFrame = 8;

    // Scenes.
    void setSceneSource(SceneSource* source) { source_ = source; }
    SceneSource* sceneSource() const { return source_; }
    /// Builds a scene now (bad content throws here, changing nothing) and replaces every loaded
    /// scene but the kept objects with it. Called while busy (from a hook), the replacement waits
    /// for the end of the phase and the scene returned is not loaded yet. Used at start.
    Scene& loadSceneNow(const std::string& name);
    /// Replaces the active scene at the end of this frame.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(const std::string& name);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex);
    /// Unscaled seconds a background load takes to reach 0.9.
    float sceneLoadSeconds = 0.5f;
    Scene* activeScene() const { return active_; }
    /// Holds objects kept across scene changes.
    Scene& keptScene() { return *kept_; }
    /// Holds templates (prototypes that are copied, never active).
    Scene& templateScene() { return *templates_; }
    /// Loaded scenes, the kept objects' scene last.
    std::vector<Scene*> loadedScenes() const;
    const std::string& sceneNameAt(int buildIndex) const;
    /// Called after a scene is loaded ("loaded") or before it unloads ("unloaded").
    std::function<void(const Scene&, std::string_view event)> onSceneEvent;
    /// Called when a scene change cannot build its scene (bad content); the old scene stays.
    std::function<void(const std::string& scene, const std::string& error)> onSceneLoadError;

    // Objects.
    /// Creates an empty object at the root of the active scene.
    SceneObject& createObject(std::string name);
    /// Copies an object (a template or a live object) with its children and components, at a
    /// world position and rotation, under `parent` or at the root of the active scene.
    SceneObject& instantiate(const SceneObject& source, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
    SceneObject& instantiate(const SceneObject& source, SceneObject* parent = nullptr);
    /// A detached copy (in no scene, so no hooks run) for the content loader to place.
    std::unique_ptr<SceneObject> copy(const SceneObject& source);
    /// Destroys at the end of this frame, or after `delay` seconds of scaled game time. An object
    /// destroyed while its scene wakes is gone before any OnBegin of that scene runs.
    void destroy(SceneObject& object, float delay = 0);
    void destroy(Component& component);
    /// Deactivates the object, ends its routines and timers, takes it out of its scene and makes
    /// every `Ref` to it read absent, now; its memory goes at once, or at the end of the phase
    /// while busy, so a hook may destroy its own object.
    void destroyImmediate(SceneObject& object);
    /// Moves a root object into the kept scene so that scene changes do not unload it.
    void keepAcrossScenes(SceneObject& object);

    // Finding, across the loaded scenes and the kept objects.
    /// An active object by name, or by path from a root when the text holds '/'.
    SceneObject* find(std::string_view nameOrPath) const;
    /// Any object (active or not) by path from a root, for scenarios and tools.
    SceneObject* findPath(std::string_view path) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    /// Visits every object of the loaded scenes, depth first, active or not.
    void forEachObject(const std::function<void(SceneObject&)>& visit) const;
    template <class T>
    T* findObjectOfType() const;
    template <class T>
    std::vector<T*> findObjectsOfType() const;

    // Failures inside game code.
    /// Runs `step`, catching what escapes it: logged as an error and handed to the reporter.
    template <class F>
    void guarded(std::string_view where, F&& step);
    /// Runs `hook` of the component (or object) `owner` as `guarded(hook, step)` does, with that
    /// hook named the running one while it runs.
    template <class F>
    void guarded(ObjectHandle owner, std::string_view hook, F&& step);
    /// The hook the engine is calling now, which fault reports name: whose it is and its name
    /// ("OnFrame", a handler's name, "routine" for a routine's step, "timer"). Empty outside
    /// every hook.
    struct RunningHook {
        ObjectHandle owner;
        std::string_view name;
    };
    RunningHook runningHook() const;
    /// Names a hook the running one for its lifetime, then puts back the one it replaced (a hook
    /// may call into another: a button's handler run from the UI system's frame start).
    class HookCall {
    public:
        HookCall(Engine& engine, ObjectHandle owner, std::string_view hook)
            : engine_(engine),
              outer_(std::exchange(engine.runningHook_, RunningHook{owner, hook})),
              outerStep_(std::exchange(engine.hookStep_, engine.scheduler_.resumingSlot())) {}
        ~HookCall() {
            engine_.runningHook_ = outer_;
            engine_.hookStep_ = outerStep_;
        }
        HookCall(const HookCall&) = delete;
        HookCall& operator=(const HookCall&) = delete;

    private:
        Engine& engine_;
        RunningHook outer_;
        std::uint32_t outerStep_;
    };
    void reportException(std::exception_ptr error, std::string_view where);
    /// Receives escaped exceptions after they are logged (the crash reporter).
    std::function<void(const std::string& message)> exceptionReporter;

private:
    friend class SceneObject;
    friend class Component;
    friend class Behaviour;
    void objectActivated(SceneObject& object);
    void objectDeactivated(SceneObject& object);
    void componentAttached(SceneObject& object, Component& component);
    void behaviourEnabledChanged(Behaviour& behaviour);
    void activateBehaviour(Behaviour& behaviour);
    void deactivateBehaviour(Behaviour& behaviour);
    void addToHookLists(Behaviour& behaviour);
    void removeFromHookLists(Behaviour& behaviour);
    /// Marks the engine busy for its lifetime; the end of the outermost one settles what waited.
    class Phase {
    public:
        explicit Phase(Engine& engine) : engine_(engine) { ++engine_.busy_; }
        ~Phase() {
            if (--engine_.busy_ == 0) engine_.settle();
        }
        Phase(const Phase&) = delete;
        Phase& operator=(const Phase&) = delete;

    private:
        Engine& engine_;
    };
    /// Carries out the structural changes that waited for the end of a phase.
    void settle();
    void replaceScenes(std::unique_ptr<Scene> scene);
    template <class F>
    void forEachSystem(std::string_view where, F&& call);
    void runBegins();
    template <class M>
    void runHookList(int list, M method, std::string_view where);
    void compactHookLists();
    void runDestructionQueue();
    struct PendingDestroy;
    void carryOut(const std::vector<PendingDestroy>& due);
    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    SceneObject& place(const SceneObject& source, SceneObject* parent, std::optional<Pose> pose);
    void stopOwnedInTree(SceneObject& object);
    using ComponentPairs = std::vector<std::pair<Component*, const Component*>>;
    static std::unique_ptr<SceneObject> copyTree(const SceneObject& source, CopyRemap& remap, ComponentPairs& pairs);
    void applySceneChange();
    void sceneLoadFailed(const std::string& name, const std::string& error);
    void unloadScene(Scene& scene);
    void activateScene(std::unique_ptr<Scene> scene);
    std::unique_ptr<Scene> build(const std::string& name);

    Clock clock_;
    RoutineScheduler scheduler_;
    std::vector<EngineSystem*> systems_;
    SceneSource* source_ = nullptr;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    std::unique_ptr<Scene> kept_;
    std::unique_ptr<Scene> templates_;
    std::vector<Behaviour*> hookLists_[3];
    bool hookListsDirty_ = false;
    std::vector<Ref<Behaviour>> pendingBegins_;
    struct PendingDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double at;
    };
    std::vector<PendingDestroy> destroyQueue_;
    int busy_ = 0;
    bool settling_ = false;
    bool systemsDirty_ = false;
    std::vector<std::unique_ptr<Scene>> pendingNowLoads_;
    std::vector<std::unique_ptr<SceneObject>> dying_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<SceneLoadOperation>> loading_;
    double physicsAccumulator_ = 0;
    RunningHook runningHook_;
    /// The routine step that was running when `runningHook_` was named: a step resumed since
    /// (inside that hook) is the running hook instead, at no cost to the resume.
    std::uint32_t hookStep_ = RoutineScheduler::kNone;
    ContextEntry<Engine> published_{this};
};

template <class T>
T* Engine::findObjectOfType() const {
    T* found = nullptr;
    forEachObject([&](SceneObject& o) {
        if (!found && o.activeInHierarchy()) found = o.getComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType() const {
    std::vector<T*> out;
    forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (auto* t : o.getComponents<T>()) out.push_back(t);
    });
    return out;
}

template <class F>
void Engine::guarded(std::string_view where, F&& step) {
    try {
        step();
    } catch (...) {
        reportException(std::current_exception(), where);
    }
}

template <class F>
void Engine::guarded(ObjectHandle owner, std::string_view hook, F&& step) {
    const HookCall call(*this, owner, hook);
    guarded(hook, std::forward<F>(step));
}

}  // namespace talon
