#include "platform/window/LandscapeRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Landscape.h"
#include "platform/render/MeshRenderer.h"
#include "platform/window/TerrainRenderer.h"
#include "platform/window/WaterSurface.h"

#include <cmath>

namespace talon {
namespace {

bool within(const SceneObject& object, const Ref<SceneObject>& root) {
    const SceneObject* r = root.get();
    return r && (&object == r || object.isChildOf(*r));
}

// The ground's box renderer (the first on the object or its children), whose top face is the
// play area.
const SceneObject* groundBox(const SceneObject& ground) {
    if (ground.getComponent<MeshRenderer>()) return &ground;
    const auto* renderer = ground.getComponentInChildren<MeshRenderer>(true);
    return renderer ? &renderer->object() : nullptr;
}

}  // namespace

LandscapeRenderer::LandscapeRenderer() = default;
LandscapeRenderer::~LandscapeRenderer() = default;

void LandscapeRenderer::update(const Engine& engine) {
    if (!landscape_) {
        landscape_ = engine.findObjectOfType<Landscape>();
        builtFor_ = glm::mat4(0.0f);
    }
    const SceneObject* box = landscape_ && landscape_->ground ? groundBox(*landscape_->ground) : nullptr;
    if (!box) {
        terrain_.reset();
        return;
    }
    const glm::mat4 m = box->localToWorld();
    if (terrain_ && m == builtFor_) return;
    builtFor_ = m;
    const glm::vec3 top = glm::vec3(m * glm::vec4(0, 0.5f, 0, 1));
    const float halfX = 0.5f * glm::length(glm::vec3(m[0])), halfZ = 0.5f * glm::length(glm::vec3(m[2]));
    terrain_ =
        std::make_unique<TerrainRenderer>(TerrainShape(static_cast<std::uint32_t>(landscape_->seed), top.x, top.z, halfX, halfZ, top.y));
}

bool LandscapeRenderer::replaces(const SceneObject& object) const {
    const Landscape* l = landscape_.get();
    if (!l) return false;
    if (within(object, l->ground)) return true;
    for (const auto& w : l->water)
        if (within(object, w)) return true;
    return false;
}

float LandscapeRenderer::groundY() const { return terrain_ ? terrain_->shape().groundY() : 0.0f; }

void LandscapeRenderer::drawLand(const glm::mat4& viewProjection, const glm::vec3& eye, const ShadowMap& shadows) {
    if (terrain_) terrain_->draw(viewProjection, eye, shadows);
}

int LandscapeRenderer::drawWater(const glm::mat4& viewProjection, const glm::vec3& eye, const ShadowMap& shadows, float seconds) {
    const Landscape* l = landscape_.get();
    if (!l) return 0;
    int calls = 0;
    for (const auto& w : l->water) {
        const SceneObject* o = w.get();
        if (!o || !o->activeInHierarchy()) continue;
        const auto* r = o->getComponent<MeshRenderer>();
        if (!r || !r->enabled()) continue;
        if (calls == 0) {
            if (!water_) water_ = std::make_unique<WaterSurface>();
            water_->begin(viewProjection, eye, shadows, seconds);
        }
        water_->draw(o->localToWorld(), glm::vec3(r->color.r, r->color.g, r->color.b));
        ++calls;
    }
    return calls;
}

}  // namespace talon
