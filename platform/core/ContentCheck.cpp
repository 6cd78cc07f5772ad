/*
 * Builds the scenes of the build list one at a time and gathers findings from the required-field
 * walk and the registered checks. Each scene is checked before the next is built, because Content
 * knows the JSON pointers of the latest scene only. Findings hold copied strings, so they outlive
 * the scene they describe.
 */
#include "platform/core/ContentCheck.h"

#include "platform/core/Content.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

#include <filesystem>
#include <typeinfo>

namespace talon {
namespace {

std::vector<std::pair<std::string, ContentChecks::Check>>& checks() {
    // Created on first use, so add() also works from static initialisers, whatever order they run
    // in.
    static std::vector<std::pair<std::string, ContentChecks::Check>> c;
    return c;
}

/// Fields the registry marks required, on every component of the scene, active or not.
void checkRequiredFields(ContentCheckContext& ctx, const SceneObject& object) {
    for (const auto& component : object.components())
        if (const TypeInfo* type = TypeRegistry::instance().findByCppType(typeid(*component)))
            for (const std::string& field : type->missingRequired(*component))
                ctx.report(*component, field, "is not set; " + type->name + " needs it");
    for (const auto& child : object.children()) checkRequiredFields(ctx, *child);
}

}  // namespace

void ContentCheckContext::report(const Component& component, const std::string& field, const std::string& message) {
    std::string place = content_.pointerOf(component);
    // Components from a template copy have no pointer, so the object path and type name stand in.
    if (place.empty()) place = component.object().path() + "#" + component.typeName();
    if (!field.empty()) place += "/" + pointerKey(field);
    findings_.push_back({file_, place, message});
}

void ContentCheckContext::report(const std::string& message) { findings_.push_back({file_, "/", message}); }

void ContentChecks::add(std::string name, Check check) {
    // Adding a name again replaces its check in place, keeping its position in the run order.
    for (auto& [existing, fn] : checks())
        if (existing == name) {
            fn = std::move(check);
            return;
        }
    checks().emplace_back(std::move(name), std::move(check));
}

namespace {

int objectsUnder(const SceneObject& object) {
    int n = 1;
    for (const auto& child : object.children()) n += objectsUnder(*child);
    return n;
}

}  // namespace

std::vector<ContentFinding> ContentChecks::runAll(Content& content, ContentTally* tally) {
    std::vector<ContentFinding> all;
    for (const std::string& name : content.buildList()) {
        std::string file = content.displayPath(std::filesystem::path("scenes") / (name + ".json"));
        std::unique_ptr<Scene> scene;
        try {
            scene = content.buildScene(name);
        } catch (const ContentError& e) {
            // The place stays empty because the message carries it already; text() then prints the
            // message alone.
            all.push_back({file, "", e.what()});
            continue;
        }
        if (tally) {
            ++tally->scenes;
            for (const auto& root : scene->roots()) tally->objects += objectsUnder(*root);
        }
        ContentCheckContext ctx(content, *scene, file);
        for (const auto& root : scene->roots()) checkRequiredFields(ctx, *root);
        for (auto& [checkName, check] : checks()) {
            try {
                check(ctx);
            } catch (const std::exception& e) {
                // A check that throws becomes a finding itself; what it reported earlier is kept
                // and the remaining checks still run.
                ctx.report("check " + checkName + " failed: " + e.what());
            }
        }
        all.insert(all.end(), ctx.findings().begin(), ctx.findings().end());
    }
    return all;
}

}  // namespace talon
