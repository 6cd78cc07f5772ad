/*
 * Forwards calls from game code to a state machine that is created when first needed. Nearly all
 * access goes through stateMachine(), which returns nullptr without a controller; callers then do
 * nothing or return a neutral value. OnFrame advances the machine, turns its root motion into a
 * world displacement, and either lets receivers on the object handle it or applies it itself.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimatorMoveReceiver.h"
#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

#include <vector>

namespace talon {
namespace {

// The name getters return references, so the empty name needs storage that outlives the call.
const std::string& noName() {
    static const std::string none;
    return none;
}

}  // namespace

void Animator::Register() {
    TypeRegistry::instance()
        .add<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .field("speed", &Animator::speed)
        .property<std::string>(
            "state", [](const Animator& a) { return a.currentStateName(); }, [](Animator& a, const std::string& state) { a.Play(state); },
            FieldInfo::Role::State)
        .handler("SetTrigger", &Animator::SetTrigger)
        .handler("ResetTrigger", &Animator::ResetTrigger)
        .handler("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));
}

// Const because the getters use it too, though it may create, replace or drop machine_; a pointer
// from an earlier call can dangle once the controller has changed.
AnimatorStateMachine* Animator::stateMachine() const {
    if (!controller) {
        machine_.reset();
        return nullptr;
    }
    // A write such as SetBool right after a new controller is assigned therefore already lands in
    // the new machine. The object's path is handed over at creation and is not refreshed here.
    if (!machine_ || &machine_->controller() != controller.get())
        machine_ = std::make_unique<AnimatorStateMachine>(controller, object().path());
    // Copied on each access, so a change of the public field takes effect at the next call or
    // frame.
    machine_->speed = speed;
    return machine_.get();
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto* m = stateMachine()) m->setFloat(name, value);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* m = stateMachine()) m->setBool(name, value);
}

void Animator::SetInteger(std::string_view name, int value) {
    if (auto* m = stateMachine()) m->setInteger(name, value);
}

void Animator::SetTrigger(const std::string& name) {
    if (auto* m = stateMachine()) m->setTrigger(name);
}

void Animator::ResetTrigger(const std::string& name) {
    if (auto* m = stateMachine()) m->resetTrigger(name);
}

float Animator::GetFloat(std::string_view name) const {
    auto* m = stateMachine();
    return m ? m->getFloat(name) : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    auto* m = stateMachine();
    return m && m->getBool(name);
}

int Animator::GetInteger(std::string_view name) const {
    auto* m = stateMachine();
    return m ? m->getInteger(name) : 0;
}

void Animator::Play(const std::string& state) {
    if (auto* m = stateMachine()) m->play(state);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (auto* m = stateMachine()) m->play(state, static_cast<std::size_t>(layer), normalizedTime);
}

const std::string& Animator::currentClipName(int layer) const {
    auto* m = stateMachine();
    return m ? m->currentClipName(static_cast<std::size_t>(layer)) : noName();
}

const std::string& Animator::currentStateName(int layer) const {
    auto* m = stateMachine();
    return m ? m->currentStateName(static_cast<std::size_t>(layer)) : noName();
}

bool Animator::isInState(std::string_view state, int layer) const {
    auto* m = stateMachine();
    return m && m->isInState(state, static_cast<std::size_t>(layer));
}

float Animator::normalizedTime(int layer) const {
    auto* m = stateMachine();
    return m ? m->normalizedTime(static_cast<std::size_t>(layer)) : 0.0f;
}

Vec3 Animator::rootMotionVelocity() const {
    // A frozen Animator keeps its current state, so without this test it would still report that
    // state's velocity while nothing moves.
    if (!isActiveAndEnabled()) return Vec3(0);
    auto* m = stateMachine();
    return m ? m->rootMotionVelocity() : Vec3(0);
}

bool Animator::handOverRootMotion() {
    // Collected first: a receiver may add components while it runs.
    std::vector<AnimatorMoveReceiver*> receivers;
    // Disabled receivers are skipped and do not count as taking over, so with none active the
    // motion falls back to applyRootMotion.
    for (auto& component : object().components())
        if (auto* receiver = dynamic_cast<AnimatorMoveReceiver*>(component.get()); receiver && component->isActiveAndEnabled())
            receivers.push_back(receiver);
    for (auto* receiver : receivers) receiver->OnAnimatorMove();
    return !receivers.empty();
}

void Animator::OnFrame() {
    auto* m = stateMachine();
    if (!m) {
        // Clears the displacement of the last frame, which deltaPosition() would otherwise go on
        // reporting after the controller is removed.
        deltaPosition_ = Vec3(0);
        return;
    }
    float dt = Time::deltaTime();
    m->update(dt);
    // Stored before the hand-over so that receivers can read it through deltaPosition(). With a
    // local velocity of (0, 0, 2) and a dt of 0.02 it is 0.04 m along the object's own z axis,
    // turned into world space.
    deltaPosition_ = object().transformDirection(m->rootMotionVelocity() * dt);
    // The hand-over comes first in the test because it must run whatever applyRootMotion says; a
    // receiver that ran also keeps the object from being moved a second time here.
    if (!handOverRootMotion() && applyRootMotion) object().setPosition(object().position() + deltaPosition_);
}

}  // namespace talon
