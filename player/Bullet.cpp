/*
 * Moves a projectile by a fixed step per frame, so its speed follows the frame rate, while its
 * lifetime is scheduled once at begin.
 */
#include "player/Bullet.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace talon {

void Bullet::OnBegin() { Engine::current().destroy(object(), kLifetime); }

void Bullet::OnFrame() { object().translate(Vec3(0, 0, kStepPerFrame)); }

void Bullet::OnZoneEnter(Collider& other) {
    SceneObject& target = other.object();
    // The whole name must match: "Cube (1)" is left alone.
    if (target.name() != "Cube") return;
    Engine& engine = this->engine();
    engine.destroy(target);
    engine.destroy(object());
}

void Bullet::Register() { TypeRegistry::instance().add<Bullet>("Bullet"); }

}  // namespace talon
