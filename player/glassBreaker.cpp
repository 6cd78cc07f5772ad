/*
 * Swaps an intact pane for its broken copy on impact and lets the pane object live on as the
 * holder of the sound and the debris. Nothing is removed at once: OnImpact hides the pane, and
 * Destroy schedules the end of the whole object.
 */
#include "player/glassBreaker.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/render/MeshRenderer.h"
#include "player/SoundList.h"

namespace talon {

void glassBreaker::OnBegin() { SoundList::reportEmpty(*this, true, "", breakSounds, "breakSounds"); }

void glassBreaker::OnImpact(Collision&) {
    SceneObject& pane = object();
    if (auto* renderer = pane.getComponent<MeshRenderer>()) renderer->setEnabled(false);
    // Left on, the collider could report another impact, which would spawn a second copy and
    // sound.
    if (auto* box = pane.getComponent<BoxCollider>()) box->setEnabled(false);
    SceneObject* broken = nullptr;
    if (const SceneObject* source = brokenGlass.get()) {
        broken = &Engine::current().instantiate(*source, pane.position(), pane.rotation());
        broken->setLocalScale(pane.localScale());
    }
    if (std::shared_ptr<AudioClip> clip = SoundList::pick(breakSounds)) {
        auto& sound = pane.addComponent<AudioSource>();
        sound.clip = clip;
        sound.Play();
    }
    Destroy();
    // The delayed destruction leaves the pane alive here, so the copy can still become its child
    // and end with it.
    if (broken) broken->setParent(&pane);
}

void glassBreaker::Destroy() { Engine::current().destroy(object(), kLifetimeAfterBreak); }

void glassBreaker::Register() {
    TypeRegistry::instance()
        .add<glassBreaker>("glassBreaker")
        .field("brokenGlass", &glassBreaker::brokenGlass)
        .field("breakSounds", &glassBreaker::breakSounds)
        .handler("Destroy", &glassBreaker::Destroy);
}

}  // namespace talon
