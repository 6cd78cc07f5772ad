#include "platform/physics/PhysicsLibrary.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace talon {

void registerPhysicsLibrary() {
    // Bases first: a type finds its base's entry when it registers.
    Collider::Register();
    BoxCollider::Register();
    SphereCollider::Register();
    CapsuleCollider::Register();
    Rigidbody::Register();
}

}  // namespace talon
