/*
 * Tries to load the models that a scene's MeshRenderers name and reports those that fail. Once
 * registered, checkModels gathers the broken models across the scene's objects, so that each gives
 * one finding, and in the first scene of the build list it goes on to the templates. Both passes
 * share one ModelReader, which remembers the outcome by name.
 */
#include "platform/render/ModelChecks.h"

#include "platform/core/Content.h"
#include "platform/core/ContentCheck.h"
#include "platform/core/ContentError.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelFile.h"

#include <filesystem>
#include <map>
#include <optional>

namespace talon {
namespace {

// Why the named model cannot be drawn, or nothing; each name read once per scene.
class ModelReader {
public:
    explicit ModelReader(const Content& content) : content_(content) {}
    // Loads the model and drops the result: what counts is whether a ModelError comes out. An
    // empty answer is remembered too, so a good model is not read again.
    std::optional<std::string> problem(const std::string& name) {
        const auto it = seen_.find(name);
        if (it != seen_.end()) return it->second;
        std::optional<std::string> why;
        const std::filesystem::path relative = std::filesystem::path("models") / (name + ".glb");
        // The name has to be a plain file name, or the joined path could lead out of the models
        // folder. Such a name is refused before a file is opened.
        if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
            why = "names no model (\"" + name + "\"): expected a model name without folders";
        else
            try {
                ModelFile::load(content_.root() / relative);
            } catch (const ModelError& e) {
                why = content_.displayPath(relative) + ": " + e.what();
            }
        seen_.emplace(name, why);
        return why;
    }

private:
    const Content& content_;
    std::map<std::string, std::optional<std::string>> seen_;
};

void checkModels(ContentCheckContext& ctx) {
    ModelReader reader(ctx.content());
    // One finding a model: the first object that shows it, and how many more do.
    std::map<std::string, std::pair<const MeshRenderer*, int>> broken;
    for (const MeshRenderer* r : componentsOf<MeshRenderer>(ctx.scene()))
        if (r->shape == MeshShape::Model && reader.problem(r->model)) {
            // The count starts at -1 and the first object raises it to 0, so three objects with
            // the same broken model end at 2 and read "and 2 more".
            auto& [first, more] = broken.try_emplace(r->model, r, -1).first->second;
            ++more;
        }
    for (const auto& [name, shown] : broken) {
        const std::string others = shown.second > 0 ? " and " + std::to_string(shown.second) + " more" : "";
        ctx.report(*shown.first, "model", *reader.problem(name) + " (shown by " + shown.first->object().path() + others + ")");
    }

    // Templates are built by whatever scene spawns them: check them all once, with the first scene.
    const auto& scenes = ctx.content().buildList();
    if (scenes.empty() || ctx.file() != ctx.content().displayPath(std::filesystem::path("scenes") / (scenes.front() + ".json"))) return;
    const std::filesystem::path folder = ctx.content().root() / "templates";
    std::error_code ec;
    std::map<std::string, std::filesystem::path> templates;
    // A missing folder only sets `ec` and yields no entries. The map sorts the templates by name,
    // because a directory lists its files in no fixed order.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") templates.emplace(entry.path().stem().string(), entry.path());
    for (const auto& [name, path] : templates) {
        const std::string file = ctx.content().displayPath(std::filesystem::path("templates") / path.filename());
        try {
            std::vector<MeshRenderer*> renderers;
            detail::collectComponents(ctx.content().templateObject(name), renderers);
            for (const MeshRenderer* r : renderers)
                if (r->shape == MeshShape::Model)
                    if (auto why = reader.problem(r->model))
                        ctx.reportIn(file, r->object().path() + "#MeshRenderer/model", *why + " (shown by " + r->object().path() + ")");
        } catch (const ContentError&) {
            // A template that does not build is reported by the scene that spawns it.
        }
    }
}

}  // namespace

void ModelChecks::Register() { ContentChecks::add("models", checkModels); }

}  // namespace talon
