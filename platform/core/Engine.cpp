/*
 * Runs the game frame by frame and owns the loaded scenes, the objects kept across scenes and the
 * queues between them. A behaviour that becomes active joins the hook lists, waits in
 * pendingBegins_ for its OnBegin, and from then on gets its frame hooks. Hooks run inside phases,
 * during which busy_ holds back whatever would pull lists, objects or scenes from under a walk;
 * settle() catches up on that work afterwards. frame() goes through input, begins, physics steps,
 * OnFrame, routines, OnLateFrame, destruction and scene change, and that order is what the other
 * methods rely on.
 */
#include "platform/core/Engine.h"

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/RunReset.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace talon {
namespace {

// These positions index hookLists_, kListHooks and a behaviour's hookSlot_ alike, so the order of
// kListHooks must follow them.
constexpr int kFrameList = 0;
constexpr int kPhysicsList = 1;
constexpr int kLateList = 2;
constexpr Hook kListHooks[3] = {Hook::Frame, Hook::PhysicsStep, Hook::LateFrame};

}  // namespace

// Both inner scenes carry build index -1 and stay out of scenes_, so a scene change does not
// unload them. kept_ is marked loaded because place() takes a scene's loaded state as the activity
// of its new roots.
Engine::Engine() : scheduler_(*this) {
    RunReset::runAll();
    kept_ = std::make_unique<Scene>("KeptAcrossScenes", -1);
    kept_->loaded_ = true;
    kept_->engine_ = this;
    templates_ = std::make_unique<Scene>("Templates", -1);
    templates_->engine_ = this;
}

Engine::~Engine() { unloadAll(); }

// Tears down without the courtesies of unloadScene: no OnDeactivated, no sceneUnloading for the
// systems and no scene event. The inner scenes are emptied but stay, so the engine can load a
// scene again afterwards.
void Engine::unloadAll() {
    if (busy_) throw std::logic_error("unloadAll cannot run while the engine is running hooks; leave the scene with loadScene");
    // Nothing runs hooks from here on: the lists and the routines go before the objects do.
    for (auto& list : hookLists_) {
        // A slot left at its old number would make a later removeFromHookLists write into a list
        // that has been emptied.
        for (Behaviour* b : list)
            if (b) std::fill(std::begin(b->hookSlot_), std::end(b->hookSlot_), -1);
        list.clear();
    }
    hookListsDirty_ = false;
    pendingBegins_.clear();
    destroyQueue_.clear();
    pendingNowLoads_.clear();
    dying_.clear();
    scheduler_.stopAll();
    while (!scenes_.empty()) {
        scenes_.back()->loaded_ = false;
        scenes_.pop_back();
    }
    active_ = nullptr;
    if (kept_) kept_->roots_.clear();
    if (templates_) templates_->roots_.clear();
}

// Throws std::logic_error when the current context has no engine entry; currentOrNull returns
// nullptr in that case.
Engine& Engine::current() { return Context::current().require<Engine>("no engine is running"); }

Engine* Engine::currentOrNull() { return Context::current().find<Engine>(); }

// The engine keeps the bare pointer and does not own the system, so removeSystem must be called
// before the system is destroyed.
void Engine::addSystem(EngineSystem& system) { systems_.push_back(&system); }

// While a walk may be running, the entry is set to null instead of erased: erasing position 1 of
// three would move the third system to position 1 and the walk would skip it. settle() drops the
// nulls later.
void Engine::removeSystem(EngineSystem& system) {
    if (!busy_) {
        std::erase(systems_, &system);
        return;
    }
    std::replace(systems_.begin(), systems_.end(), &system, static_cast<EngineSystem*>(nullptr));
    systemsDirty_ = true;
}

// The size is read again at each step, so a system added by a call is itself called in this same
// walk, unlike a behaviour that wakes during runHookList.
template <class F>
void Engine::forEachSystem(std::string_view where, F&& call) {
    Phase phase(*this);
    // By index: a system added meanwhile joins at the end, one removed reads null.
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (EngineSystem* s = systems_[i]) guarded(where, [&] { call(*s); });
}

// Does the work that phases put off: closes gaps in the lists, frees destroyed objects, then
// carries out waiting scene loads. Loads run hooks that can leave more of the same, so the loop
// ends only after a pass that finds no load waiting. settling_ turns a nested call into a no-op
// and leaves its work to the outer loop.
void Engine::settle() {
    if (settling_) return;
    settling_ = true;
    for (int round = 0;; ++round) {
        compactHookLists();
        if (systemsDirty_) {
            std::erase(systems_, nullptr);
            systemsDirty_ = false;
        }
        // Destroyed during the phase: inactive, out of their scenes and unreachable already.
        auto dying = std::move(dying_);
        dying_.clear();
        dying.clear();
        if (pendingNowLoads_.empty()) break;
        // Rounds 0 to 15 may each replace scenes; the next pass gives up, so a scene whose hooks
        // load another scene immediately cannot hang the engine.
        if (round == 16) {
            Log::error("scene loads asked for from the hooks of a scene load keep coming; dropped \"" + pendingNowLoads_.back()->name() +
                       "\"");
            pendingNowLoads_.clear();
            break;
        }
        // Taken out first, because the hooks run by replaceScenes may add new loads to the member.
        // Several waiting loads are carried out in the order they were asked for, so the last one
        // stays.
        auto loads = std::move(pendingNowLoads_);
        pendingNowLoads_.clear();
        for (auto& scene : loads) replaceScenes(std::move(scene));
    }
    settling_ = false;
}

// ---- lifecycle -----------------------------------------------------------------------------

void Engine::objectActivated(SceneObject& object) {
    // Walks by index and reads the size anew, since a hook may attach components and reallocate
    // the vector. Meeting a component twice does no harm: created_ and live_ stop a second
    // OnCreate or OnActivated.
    for (std::size_t i = 0; i < object.components_.size(); ++i) componentAttached(object, *object.components_[i]);
}

// OnCreate runs once, even for a disabled behaviour. created_ is set before the call so that a
// nested activation does not run it again, and the activity is read after it because the hook may
// have switched the object or the behaviour off.
void Engine::componentAttached(SceneObject& object, Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b) return;
    if (!b->created_) {
        b->created_ = true;
        guarded(b->handle(), "OnCreate", [&] { b->OnCreate(); });
    }
    if (object.activeInHierarchy() && b->enabled() && !b->live_) activateBehaviour(*b);
}

void Engine::objectDeactivated(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
        if (!b) continue;
        // Deactivating an object ends the routines of its behaviours, as disabling one does not.
        scheduler_.stopOwnedBy(b->handle());
        if (b->live_) deactivateBehaviour(*b);
    }
}

// On an inactive object nothing happens now; componentAttached reads the enabled flag when the
// object wakes. live_ tells a real change from a repeated one, so setting the same value twice
// runs no hook.
void Engine::behaviourEnabledChanged(Behaviour& b) {
    if (!b.object().activeInHierarchy()) return;
    if (b.enabled() && !b.live_) {
        if (!b.created_) {
            b.created_ = true;
            guarded(b.handle(), "OnCreate", [&] { b.OnCreate(); });
        }
        activateBehaviour(b);
    } else if (!b.enabled() && b.live_) {
        deactivateBehaviour(b);
    }
}

// live_ and the lists are set before OnActivated, so a hook that disables its own behaviour finds
// a complete state to undo.
void Engine::activateBehaviour(Behaviour& b) {
    b.live_ = true;
    addToHookLists(b);
    guarded(b.handle(), "OnActivated", [&] { b.OnActivated(); });
    // May queue a behaviour that OnActivated has just switched off, or one already waiting from an
    // earlier activation; runBegins skips both through live_ and begun_.
    if (!b.begun_) pendingBegins_.push_back(&b);
}

// begun_ is left as it is, so a behaviour switched off and on again gets OnActivated a second time
// but not OnBegin.
void Engine::deactivateBehaviour(Behaviour& b) {
    b.live_ = false;
    removeFromHookLists(b);
    guarded(b.handle(), "OnDeactivated", [&] { b.OnDeactivated(); });
}

// Lists keep the order of activation: a behaviour that is switched off and on again moves to the
// end. A slot of 0 or more means it is already listed, -1 that it is not.
void Engine::addToHookLists(Behaviour& b) {
    for (int list = 0; list < 3; ++list) {
        if (!(b.hookMask_ & HookMask(kListHooks[list])) || b.hookSlot_[list] >= 0) continue;
        b.hookSlot_[list] = static_cast<int>(hookLists_[list].size());
        hookLists_[list].push_back(&b);
    }
}

// Uses the stored slot instead of a search, and leaves a null so that the slots of the others stay
// valid until compactHookLists.
void Engine::removeFromHookLists(Behaviour& b) {
    for (int list = 0; list < 3; ++list) {
        if (b.hookSlot_[list] < 0) continue;
        hookLists_[list][static_cast<std::size_t>(b.hookSlot_[list])] = nullptr;
        b.hookSlot_[list] = -1;
        hookListsDirty_ = true;
    }
}

// Waits while busy_, because a walk in progress counts on fixed positions. Example: [A, null, C]
// becomes [A, C], and C's slot is rewritten from 2 to 1; without the rewrite, removing C would
// write to the wrong place.
void Engine::compactHookLists() {
    if (!hookListsDirty_ || busy_) return;
    hookListsDirty_ = false;
    for (int list = 0; list < 3; ++list) {
        auto& v = hookLists_[list];
        std::erase(v, nullptr);
        for (std::size_t i = 0; i < v.size(); ++i) v[i]->hookSlot_[list] = static_cast<int>(i);
    }
}

// Goes through at most 16 rounds, so begins that keep waking new behaviours cannot hold up the
// frame; whatever is left stays in pendingBegins_ for the next call.
void Engine::runBegins() {
    Phase phase(*this);
    // A begin may activate more objects; keep going until none is pending.
    for (int round = 0; round < 16 && !pendingBegins_.empty(); ++round) {
        auto pending = std::move(pendingBegins_);
        pendingBegins_.clear();
        for (auto& ref : pending) {
            Behaviour* b = ref.get();
            // Skips a behaviour destroyed since it was queued, one switched off again (its next
            // activation queues it anew) and one queued twice.
            if (!b || !b->live_ || b->begun_) continue;
            b->begun_ = true;
            guarded(b->handle(), "OnBegin", [&] { b->OnBegin(); });
        }
    }
}

template <class M>
void Engine::runHookList(int list, M method, std::string_view where) {
    // While the phase runs, the list only grows at its end (behaviours woken now wait for the
    // next pass) and removals leave a null slot; compaction waits for the end of the phase.
    Phase phase(*this);
    // One running hook for the walk, whose owner moves from behaviour to behaviour: a store per
    // call instead of a save and restore.
    const HookCall call(*this, {}, where);
    auto& v = hookLists_[list];
    // Fixed before the walk, so behaviours appended by the hooks lie beyond it.
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i) {
        TALON_ASSERT(v.size() >= n, "a hook list shrank while it was walked");
        Behaviour* b = v[i];
        if (!b) continue;
        TALON_ASSERT(b->hookSlot_[list] == static_cast<int>(i), "a behaviour's hook slot names another place in its list");
        // Active but still waiting for OnBegin. A behaviour woken in a physics step gets OnBegin
        // from the second runBegins of the frame, ahead of OnFrame; one woken during OnFrame waits
        // until the next frame.
        if (!b->begun_) continue;
        runningHook_.owner = b->handle();
        guarded(where, [&] { (b->*method)(); });
    }
}

// A routine can be resumed while a hook is still recorded, so the scheduler's resuming slot is
// compared with hookStep_ first; if they differ, the routine's owner is the answer.
Engine::RunningHook Engine::runningHook() const {
    if (scheduler_.resumingSlot() != hookStep_) return {scheduler_.resumingOwner(), "routine"};
    return runningHook_;
}

// An exception_ptr can be read only by throwing it again. Something thrown that is not a
// std::exception becomes "unknown exception", and the reporter gets the message without the place,
// which goes to the log alone.
void Engine::reportException(std::exception_ptr error, std::string_view where) {
    std::string message;
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown exception";
    }
    Log::error("uncaught exception in " + std::string(where) + ": " + message);
    if (exceptionReporter) exceptionReporter(message);
}

// ---- the frame -----------------------------------------------------------------------------

void Engine::frame(float unscaledDt) {
    // A nested frame would advance the clock and walk the lists in the middle of the outer one.
    if (busy_) throw std::logic_error("Engine::frame cannot run from inside a frame (a hook, a routine or a system called it)");
    clock_.frameCount++;
    clock_.unscaledDeltaTime = unscaledDt;
    // With a time scale of 0, game time and the physics accumulator stop growing while OnFrame and
    // the unscaled clock go on.
    clock_.deltaTime = unscaledDt * clock_.timeScale;
    clock_.unscaledTime += unscaledDt;
    clock_.time += clock_.deltaTime;

    forEachSystem("input", [](EngineSystem& s) { s.beginFrame(); });
    runBegins();

    physicsAccumulator_ += clock_.deltaTime;
    int steps = 0;
    const double step = clock_.fixedDeltaTime;
    // Turns variable frame time into fixed steps: with a step of 0.02 and 0.05 accumulated, two
    // steps run and 0.01 carries over. The 1e-7 lets a sum that rounding left just short, such as
    // 0.01999995, count as a full step.
    while (physicsAccumulator_ + 1e-7 >= step && steps < maxPhysicsStepsPerFrame) {
        {
            Phase phase(*this);
            clock_.inPhysicsStep = true;
            runHookList(kPhysicsList, &Behaviour::OnPhysicsStep, "OnPhysicsStep");
            forEachSystem("physics", [this](EngineSystem& s) { s.physicsStep(clock_.fixedDeltaTime); });
            clock_.inPhysicsStep = false;
        }
        physicsAccumulator_ -= step;
        ++steps;
    }
    // Drops the backlog after a slow frame. With a cap of 5, a step of 0.02 and 0.5 accumulated,
    // 0.1 is consumed and the remaining 0.4 is cut to 0.02; otherwise physics would run at the cap
    // for many frames to catch up.
    if (steps == maxPhysicsStepsPerFrame) physicsAccumulator_ = std::min(physicsAccumulator_, step);

    // Again, for behaviours woken by the physics steps, so that they begin before this frame's
    // OnFrame.
    runBegins();
    runHookList(kFrameList, &Behaviour::OnFrame, "OnFrame");
    {
        Phase phase(*this);
        scheduler_.run();
    }
    runHookList(kLateList, &Behaviour::OnLateFrame, "OnLateFrame");
    runDestructionQueue();
    forEachSystem("end of frame", [](EngineSystem& s) { s.endFrame(); });
    // Last, so that hooks, routines and systems of one frame have all run before the scenes are
    // exchanged.
    applySceneChange();
}

// ---- scenes --------------------------------------------------------------------------------

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(kept_.get());
    return out;
}

const std::string& Engine::sceneNameAt(int buildIndex) const {
    if (!source_) throw std::logic_error("no scene source");
    auto& list = source_->buildList();
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= list.size())
        throw std::out_of_range("no scene at build position " + std::to_string(buildIndex));
    return list[static_cast<std::size_t>(buildIndex)];
}

std::unique_ptr<Scene> Engine::build(const std::string& name) {
    if (!source_) throw std::logic_error("no scene source to load \"" + name + "\" from");
    return source_->buildScene(name);
}

// A failed build throws to the caller and leaves the present scenes alone. Called from a hook, it
// returns a scene that is built but not yet active; settle() exchanges the scenes once the phase
// is over.
Scene& Engine::loadSceneNow(const std::string& name) {
    auto scene = build(name);
    Scene& ref = *scene;
    if (busy_)
        pendingNowLoads_.push_back(std::move(scene));
    else
        replaceScenes(std::move(scene));
    return ref;
}

// Unloads from the newest scene back. Objects moved to kept_ survive, because kept_ is not in
// scenes_.
void Engine::replaceScenes(std::unique_ptr<Scene> scene) {
    TALON_ASSERT(!busy_, "scenes are replaced only between phases");
    Phase phase(*this);
    while (!scenes_.empty()) unloadScene(*scenes_.back());
    activateScene(std::move(scene));
}

// Only notes the name, so the last request before the end of the frame wins and a bad name is
// reported there. The overload with an index checks its range at once and throws.
void Engine::loadScene(const std::string& name) { pendingScene_ = name; }
void Engine::loadScene(int buildIndex) { pendingScene_ = sceneNameAt(buildIndex); }

// Builds nothing yet; applySceneChange moves the operation on once a frame, and the engine holds a
// share of it, so the caller may drop the result.
std::shared_ptr<SceneLoadOperation> Engine::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>(name);
    loading_.push_back(op);
    return op;
}

std::shared_ptr<SceneLoadOperation> Engine::loadSceneAsync(int buildIndex) { return loadSceneAsync(sceneNameAt(buildIndex)); }

// Systems and listeners are told while the scene is still whole, then OnDeactivated runs while its
// objects still exist, and memory goes last. The changes are gathered from the roots before any
// hook runs, since a hook may alter the roots.
void Engine::unloadScene(Scene& scene) {
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (EngineSystem* s = systems_[i]) s->sceneUnloading(scene);
    if (onSceneEvent) onSceneEvent(scene, "unloaded");
    scene.loaded_ = false;
    SceneObject::ActiveChanges changes;
    for (auto& root : scene.roots_) root->collectActiveChanges(false, changes);
    SceneObject::runActiveChanges(changes);
    if (active_ == &scene) active_ = nullptr;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; });
    // Leaves scenes_ before it is destroyed, so code run by its destructors does not meet a
    // half-destroyed scene in a search.
    std::unique_ptr<Scene> dying = std::move(*it);
    scenes_.erase(it);
    dying.reset();
}

// The scene is made active and loaded before its objects wake, so what their hooks create lands in
// it and wakes too.
void Engine::activateScene(std::unique_ptr<Scene> scene) {
    Scene& ref = *scene;
    scenes_.push_back(std::move(scene));
    active_ = &ref;
    ref.loaded_ = true;
    ref.engine_ = this;
    // Reported before the objects wake, so what their hooks record follows the scene's record.
    if (onSceneEvent) onSceneEvent(ref, "loaded");
    // Hooks may move roots away (kept across scenes) or add new ones: wake the roots as they were.
    const std::size_t queuedBefore = destroyQueue_.size();
    SceneObject::ActiveChanges changes;
    for (auto& root : ref.roots_) root->collectActiveChanges(true, changes);
    SceneObject::runActiveChanges(changes);
    // What the scene's own hooks destroyed while it woke is gone before any OnBegin of it runs.
    std::vector<PendingDestroy> due;
    // Looks only at entries queued during the waking. If 3 were waiting before and hooks added 2,
    // entries 3 and 4 are tested, and a delayed one stays queued. Due entries are copied out
    // before carryOut, whose hooks may grow the queue and invalidate iterators into it.
    const auto woke = destroyQueue_.begin() + static_cast<std::ptrdiff_t>(queuedBefore);
    std::copy_if(woke, destroyQueue_.end(), std::back_inserter(due), [&](const PendingDestroy& d) { return d.at <= clock_.time; });
    destroyQueue_.erase(std::remove_if(woke, destroyQueue_.end(), [&](const PendingDestroy& d) { return d.at <= clock_.time; }),
                        destroyQueue_.end());
    carryOut(due);
}

// The present scenes stay as they are after a failed load.
void Engine::sceneLoadFailed(const std::string& name, const std::string& error) {
    Log::error("cannot load scene \"" + name + "\": " + error);
    if (onSceneLoadError) onSceneLoadError(name, error);
}

void Engine::applySceneChange() {
    // By index and by copy: activating a scene runs hooks, which may start more loads.
    for (std::size_t i = 0; i < loading_.size(); ++i) {
        std::shared_ptr<SceneLoadOperation> op = loading_[i];
        if (op->done_) continue;
        if (!op->built_) {
            // Progress is paced by time, not by work done: with sceneLoadSeconds at 1 and frames
            // of 0.1 s, it grows by 0.09 a frame up to 0.9, and then the whole scene is built in
            // one go. The lower bound of 1e-3 avoids a division by zero.
            op->progress_ = std::min(0.9f, op->progress_ + clock_.unscaledDeltaTime / std::max(sceneLoadSeconds, 1e-3f) * 0.9f);
            if (op->progress_ >= 0.9f) {
                try {
                    op->built_ = build(op->sceneName());
                } catch (const std::exception& e) {
                    sceneLoadFailed(op->sceneName(), e.what());
                    op->done_ = true;
                }
            }
        }
        // A built scene waits here for permission. It also gives way to a pending loadScene and is
        // tried again next frame.
        if (op->built_ && op->allowSceneActivation && pendingScene_.empty()) {
            op->done_ = true;
            replaceScenes(std::move(op->built_));
        }
    }
    std::erase_if(loading_, [](auto& op) { return op->done_; });

    if (pendingScene_.empty()) return;
    // Emptied before the exchange, so a loadScene called by the new scene's hooks is kept for the
    // end of the next frame.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    std::unique_ptr<Scene> scene;
    try {
        scene = build(name);
    } catch (const std::exception& e) {
        sceneLoadFailed(name, e.what());
        return;
    }
    replaceScenes(std::move(scene));
}

// ---- objects -------------------------------------------------------------------------------

SceneObject& Engine::createObject(std::string name) {
    if (!active_) throw std::logic_error("no active scene to create \"" + name + "\" in");
    return active_->createObject(std::move(name));
}

// First of two passes: makes objects and components and records each pair, but copies no
// registered fields, because a field may refer to a part of the tree that has no copy yet. If a
// type cannot be created, the throw frees the partial copy through its unique_ptr.
std::unique_ptr<SceneObject> Engine::copyTree(const SceneObject& source, CopyRemap& remap, ComponentPairs& pairs) {
    auto copy = std::make_unique<SceneObject>(source.name());
    copy->setTag(source.tag());
    copy->setLayer(source.layer());
    copy->setLocalPosition(source.localPosition());
    copy->setLocalRotation(source.localRotation());
    copy->setLocalScale(source.localScale());
    copy->setActive(source.activeSelf());
    remap.map[&source] = copy.get();
    for (auto& c : source.components()) {
        const TypeInfo* type = c->typeInfo();
        if (!type || !type->create)
            throw std::logic_error("cannot copy \"" + source.path() + "\": a component of type " + (type ? type->name : "(unregistered)") +
                                   " cannot be created from the registry");
        Component& made = copy->attach(type->create(), type, 0);
        made.setEnabled(c->enabled());
        remap.map[c.get()] = &made;
        pairs.emplace_back(&made, c.get());
    }
    for (auto& child : source.children()) {
        auto childCopy = copyTree(*child, remap, pairs);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

SceneObject& Engine::instantiate(const SceneObject& source, Vec3 position, Quat rotation, SceneObject* parent) {
    return place(source, parent, Pose{position, rotation});
}

// Without a pose the copy keeps the source's local position and rotation, now relative to the new
// parent.
SceneObject& Engine::instantiate(const SceneObject& source, SceneObject* parent) { return place(source, parent, std::nullopt); }

// Second pass: with the remap complete, a reference to a child of the source becomes one to the
// copied child, while a reference to something outside the source still points there. The result
// belongs to no scene until place() puts it in one.
std::unique_ptr<SceneObject> Engine::copy(const SceneObject& source) {
    CopyRemap remap;
    ComponentPairs pairs;
    auto made = copyTree(source, remap, pairs);
    for (auto& [to, from] : pairs)
        from->typeInfo()->forEachField([&, to = to, from = from](const FieldInfo& f) {
            if (f.copy) f.copy(*to, *from, remap);
        });
    return made;
}

SceneObject& Engine::place(const SceneObject& source, SceneObject* parent, std::optional<Pose> pose) {
    Scene* scene = parent ? parent->scene() : active_;
    if (!scene) throw std::logic_error("no scene to copy \"" + source.name() + "\" into");
    auto copy = this->copy(source);
    SceneObject& ref = *copy;
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(std::move(copy));
    } else {
        scene->roots_.push_back(std::move(copy));
    }
    // Activation comes last, so hooks that run through it see copied fields, the right scene and
    // the final position.
    ref.setSceneRecursive(scene);
    if (pose) ref.setPositionAndRotation(pose->position, pose->rotation);
    ref.touchTransform();
    ref.refreshActive(parent ? parent->activeInHierarchy() : scene->loaded());
    return ref;
}

// The delay counts in scaled game time: asked for at 10 with a delay of 0.5, the object goes in
// the first frame whose time reaches 10.5, and a time scale of 0 holds it off.
void Engine::destroy(SceneObject& object, float delay) { destroyQueue_.push_back({&object, {}, clock_.time + delay}); }

void Engine::destroy(Component& component) { destroyQueue_.push_back({{}, &component, clock_.time}); }

// Needed even for a tree that is already inactive, because objectDeactivated does not cancel
// timers.
void Engine::stopOwnedInTree(SceneObject& object) {
    for (auto& c : object.components_) {
        scheduler_.stopOwnedBy(c->handle());
        scheduler_.cancelTimersOwnedBy(c->handle());
    }
    for (auto& child : object.children_) stopOwnedInTree(*child);
}

void Engine::destroyImmediate(SceneObject& object) {
    // Switched off while still attached, so OnDeactivated can reach its parent and scene.
    if (object.activeInHierarchy()) {
        object.activeSelf_ = false;
        object.refreshActive(false);
    }
    stopOwnedInTree(object);
    if (!object.scene_) return;
    auto dying = object.detach();
    if (!busy_) return;
    // A hook of the tree may be executing: keep the memory until the phase ends, but let no Ref
    // reach it from now on.
    dying->retireTree();
    dying_.push_back(std::move(dying));
}

// Due entries leave the queue before any hook runs; what those hooks destroy in turn waits for the
// next run.
void Engine::runDestructionQueue() {
    const double now = clock_.time;
    std::vector<PendingDestroy> due;
    std::erase_if(destroyQueue_, [&](PendingDestroy& d) {
        if (d.at > now) return false;
        due.push_back(d);
        return true;
    });
    Phase phase(*this);
    carryOut(due);
}

void Engine::carryOut(const std::vector<PendingDestroy>& due) {
    for (auto& d : due) {
        // An object queued twice, or already gone with its parent, reads null here and is passed
        // over.
        if (SceneObject* o = d.object.get()) {
            destroyImmediate(*o);
        } else if (Component* c = d.component.get()) {
            SceneObject& owner = c->object();
            if (auto* b = dynamic_cast<Behaviour*>(c); b && b->live_) deactivateBehaviour(*b);
            scheduler_.stopOwnedBy(c->handle());
            scheduler_.cancelTimersOwnedBy(c->handle());
            // Searched for after OnDeactivated has run, as that hook may have changed the
            // component list.
            auto it = std::find_if(owner.components_.begin(), owner.components_.end(), [c](auto& p) { return p.get() == c; });
            if (it != owner.components_.end()) owner.components_.erase(it);
        }
    }
}

// Moves the whole tree even when given a child, since only roots are held by a scene. Does nothing
// for an object that is already kept or in no scene.
void Engine::keepAcrossScenes(SceneObject& object) {
    SceneObject& root = object.root();
    if (root.scene_ == kept_.get() || !root.scene_) return;
    kept_->adopt(root.detach());
}

// ---- finding -------------------------------------------------------------------------------

namespace {

// Visits a parent before its children, and reads the count anew so that the visitor may add
// children.
void visitTree(SceneObject& o, const std::function<void(SceneObject&)>& visit) {
    visit(o);
    for (std::size_t i = 0; i < o.childCount(); ++i) visitTree(*o.child(i), visit);
}

}  // namespace

void Engine::forEachObject(const std::function<void(SceneObject&)>& visit) const {
    // Without the list of loadedScenes(), so that a visit every frame (drawing) allocates nothing.
    const auto visitScene = [&](const Scene& scene) {
        for (std::size_t i = 0; i < scene.roots().size(); ++i) visitTree(*scene.roots()[i], visit);
    };
    for (const auto& scene : scenes_) visitScene(*scene);
    visitScene(*kept_);
}

// Returns inactive objects too; find() is the one that filters them out.
SceneObject* Engine::findPath(std::string_view path) const {
    for (Scene* scene : loadedScenes())
        if (auto* o = scene->findPath(path)) return o;
    return nullptr;
}

// A slash makes the argument a path, and an inactive match then gives nullptr without a further
// search.
SceneObject* Engine::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        SceneObject* o = findPath(nameOrPath);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    SceneObject* found = nullptr;
    // The walk cannot be stopped early, so !found keeps the first match and the cost is a visit to
    // the whole hierarchy.
    forEachObject([&](SceneObject& o) {
        if (!found && o.activeInHierarchy() && o.name() == nameOrPath) found = &o;
    });
    return found;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    forEachObject([&](SceneObject& o) {
        if (!found && o.activeInHierarchy() && o.tag() == tag) found = &o;
    });
    return found;
}

// Matches in kept_ come after those of the loaded scenes, and inactive objects are left out.
std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    forEachObject([&](SceneObject& o) {
        if (o.activeInHierarchy() && o.tag() == tag) out.push_back(&o);
    });
    return out;
}

}  // namespace talon
