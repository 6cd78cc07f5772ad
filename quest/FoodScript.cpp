/*
 * Plays an animation clip when the bird enters the zone during quest 0. A missing Animation is
 * logged once at the start, and later entries then do nothing.
 */
#include "quest/FoodScript.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/storage/Prefs.h"

namespace talon {

void FoodScript::OnBegin() {
    Eat = object().getComponent<Animation>();
    if (!Eat) Log::error("FoodScript \"" + object().path() + "\": needs an Animation on its object holding the clip \"" + kClip + "\"");
}

void FoodScript::OnZoneEnter(Collider& other) {
    // The quest number is read from the preferences at each entry, not from a quest manager.
    if (!other.object().compareTag("Player") || Prefs::getInt("currentQuest") != 0) return;
    if (Animation* animation = Eat.get()) animation->Play(kClip);
}

void FoodScript::Register() { TypeRegistry::instance().add<FoodScript>("FoodScript").state("Eat", &FoodScript::Eat); }

}  // namespace talon
