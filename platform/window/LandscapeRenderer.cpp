/*
 * Draws the scene's Landscape as terrain, plants and water in place of its plain meshes. update()
 * comes first in a frame: it finds the Landscape, rebuilds terrain and plants when the ground box
 * has moved, and lets the plants select for the current view. drawLand() and drawWater() then draw
 * what exists, and replaces() tells which objects the landscape stands in for. Terrain and plants
 * are built together from one shape and seed, so plants are laid out on the ground that is drawn.
 */
#include "platform/window/LandscapeRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Landscape.h"
#include "platform/render/MeshRenderer.h"
#include "platform/window/DecorationLayout.h"
#include "platform/window/TerrainRenderer.h"
#include "platform/window/VegetationRenderer.h"
#include "platform/window/WaterSurface.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <cmath>
#include <vector>

namespace talon {
namespace {

// True for the root itself and everything below it; an empty reference contains nothing.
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

// Collects the object and all its descendants as points on the ground plane, height left out.
void addPositions(const SceneObject& object, std::vector<glm::vec2>& out) {
    out.emplace_back(object.position().x, object.position().z);
    for (const auto& child : object.children()) addPositions(*child, out);
}

// Whether a water plane covers a point, with a margin of a few metres for its shore.
bool inWater(const SceneObject& water, const glm::vec3& p) {
    const glm::vec3 local = glm::vec3(glm::inverse(water.localToWorld()) * glm::vec4(p, 1));
    const glm::vec3 scale = water.lossyScale();
    // The test runs in the plane's local space, where it reaches 0.5 from the centre, so the 3
    // units are divided by the scale. At scale 20 the margin is 0.15 and the ellipse reaches 0.65,
    // or 13 units instead of 10. The lower bound of 0.01 avoids dividing by zero on a flattened
    // plane.
    const glm::vec2 margin(3 / std::max(std::abs(scale.x), 0.01f), 3 / std::max(std::abs(scale.z), 0.01f));
    const glm::vec2 r(local.x / (0.5f + margin.x), local.z / (0.5f + margin.y));
    return glm::dot(r, r) < 1;
}

// Whether the first fixed collider under a point is the walkable ground (or there is none, past
// the play area): not a hill, a rock or a nest, which have their own look.
bool onOpenGround(const SceneObject& ground, const glm::vec3& p) {
    RaycastHit hit;
    // Moving bodies and triggers are passed over, so a creature standing on the spot does not
    // count as an obstacle.
    const auto fixed = [](const Collider& c) { return c.attachedRigidbody() == nullptr && !c.isTrigger(); };
    // The ray starts 200 above the point and is 400 long, so it finds ground up to 200 below it as
    // well.
    if (!Physics::RaycastClosest(p + glm::vec3(0, 200, 0), Vec3(0, -1, 0), fixed, hit, 400)) return true;
    return &hit.object() == &ground || hit.object().isChildOf(ground);
}

}  // namespace

LandscapeRenderer::LandscapeRenderer() = default;
LandscapeRenderer::~LandscapeRenderer() = default;

void LandscapeRenderer::setModelFolder(const std::filesystem::path& folder) {
    if (folder == modelFolder_) return;
    modelFolder_ = folder;
    builtFor_ = glm::mat4(0.0f);  // build again, with the decorations
}

void LandscapeRenderer::update(const Engine& engine, const glm::vec3& eye, const glm::vec3& forward) {
    if (!landscape_) {
        landscape_ = engine.findObjectOfType<Landscape>();
        // A zero matrix equals no real transform, so the comparison below is sure to build for the
        // newly found landscape.
        builtFor_ = glm::mat4(0.0f);
    }
    const SceneObject* box = landscape_ && landscape_->ground ? groundBox(*landscape_->ground) : nullptr;
    if (!box) {
        // Without a ground box the old terrain and plants must go, or they would still be drawn;
        // groundY() then answers 0.
        terrain_.reset();
        vegetation_.reset();
        return;
    }
    if (!terrain_ || box->localToWorld() != builtFor_) build(*box);
    if (vegetation_) vegetation_->select(eye, forward);
}

void LandscapeRenderer::build(const SceneObject& box) {
    const glm::mat4 m = box.localToWorld();
    builtFor_ = m;
    // The box is a unit cube in its own space: its top face lies at local y 0.5, and the length of
    // a matrix column is the full size along that axis. A column of length 100 gives a half size
    // of 50.
    const glm::vec3 top = glm::vec3(m * glm::vec4(0, 0.5f, 0, 1));
    const float halfX = 0.5f * glm::length(glm::vec3(m[0])), halfZ = 0.5f * glm::length(glm::vec3(m[2]));
    const auto seed = static_cast<std::uint32_t>(landscape_->seed);
    const TerrainShape shape(seed, top.x, top.z, halfX, halfZ, top.y);
    terrain_ = std::make_unique<TerrainRenderer>(shape);
    // Dropped before the early return, so plants laid out for an earlier shape do not stay on the
    // new terrain.
    vegetation_.reset();
    if (modelFolder_.empty()) return;
    std::vector<glm::vec2> clear;
    for (const auto& root : landscape_->keepClear)
        if (root) addPositions(*root, clear);
    const SceneObject& ground = *landscape_->ground;
    // Decides whether a decoration may stand at a point. Water refuses every kind; grass tufts may
    // also grow on hills and rocks, so they skip the ray cast the others need.
    const auto free = [&](DecorationKind kind, glm::vec3 p) {
        for (const auto& w : landscape_->water)
            if (w && inWater(*w, p)) return false;
        return kind == DecorationKind::GrassTuft || onOpenGround(ground, p);
    };
    vegetation_ = std::make_unique<VegetationRenderer>(modelFolder_, layDecorations(shape, seed, clear, landscape_->clearRadius, free));
}

int LandscapeRenderer::castShadows(const glm::vec3& focus, float reach) { return vegetation_ ? vegetation_->castShadows(focus, reach) : 0; }

bool LandscapeRenderer::replaces(const SceneObject& object) const {
    // Goes by the Landscape alone, not by whether terrain has been built.
    const Landscape* l = landscape_.get();
    if (!l) return false;
    if (within(object, l->ground)) return true;
    for (const auto& w : l->water)
        if (within(object, w)) return true;
    return false;
}

float LandscapeRenderer::groundY() const { return terrain_ ? terrain_->shape().groundY() : 0.0f; }

int LandscapeRenderer::drawLand(const glm::mat4& viewProjection, const glm::vec3& eye, const ShadowMap& shadows, float seconds) {
    if (!terrain_) return 0;
    // Plants before the ground under them, so the ground's pixels they cover are not shaded.
    const int calls = vegetation_ ? vegetation_->draw(viewProjection, eye, shadows, seconds) : 0;
    // The plants' bins go to the rasteriser before the ground's are made (see WorldRenderer::draw).
    glFlush();
    return calls + terrain_->draw(viewProjection, eye, shadows);
}

int LandscapeRenderer::drawWater(const glm::mat4& viewProjection, const glm::vec3& eye, const ShadowMap& shadows, float seconds) {
    const Landscape* l = landscape_.get();
    if (!l) return 0;
    int calls = 0;
    for (const auto& w : l->water) {
        const SceneObject* o = w.get();
        // Hidden or disabled water is skipped, so switching the object or its renderer off works
        // as for a plain mesh.
        if (!o || !o->activeInHierarchy()) continue;
        const auto* r = o->getComponent<MeshRenderer>();
        if (!r || !r->enabled()) continue;
        // The shared setup runs once, before the first plane that is really drawn. With no visible
        // water the surface is neither created nor begun.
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
