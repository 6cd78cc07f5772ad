#pragma once

#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Json.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace talon {

/// The game's content folder: the build list, scenes, templates and named assets. Builds scenes
/// for the engine strictly: an unknown type, field or handler, a wrong type or a dangling
/// reference is a ContentError naming the file and JSON pointer, and the scene does not start.
///
/// Layout: `build.json` ({"scenes": [names in build order]}), `scenes/NAME.json`,
/// `templates/NAME.json` (one object each), and asset folders read by the asset loaders that
/// the runtime registers per kind ("sprite", "clip", "animator", ...).
class Content : public SceneSource {
public:
    /// Reads the build list; throws ContentError when it is missing or malformed.
    Content(Engine& engine, std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    const std::vector<std::string>& buildList() const override { return buildList_; }
    std::unique_ptr<Scene> buildScene(const std::string& name) override;
    /// Builds a scene from a JSON document (tests, tools); `file` names it in errors.
    std::unique_ptr<Scene> buildScene(const Json& document, const std::string& file, int buildIndex = -1);

    /// The JSON pointer of a component of the scene built last ("/objects/3/components/0"), for
    /// tools that report problems by place; empty for components built otherwise.
    std::string pointerOf(const Component& component) const;

    /// The prototype of a template, built on first use into the engine's template scene.
    SceneObject& templateObject(const std::string& name);

    using AssetLoader = std::function<std::shared_ptr<void>(Content&, const std::string& name)>;
    /// Registers how assets of a kind are read; a loader throws ContentError for a bad asset.
    void addAssetLoader(std::string kind, AssetLoader loader);
    /// A named asset, loaded once and shared.
    std::shared_ptr<void> asset(const std::string& kind, const std::string& name);
    template <class T>
    std::shared_ptr<T> asset(const std::string& name) {
        return std::static_pointer_cast<T>(asset(AssetKind<T>::name, name));
    }
    /// The assets of `kind` loaded so far, by name.
    std::vector<std::pair<std::string, std::shared_ptr<void>>> loadedAssets(const std::string& kind) const;

    /// Reads and parses a JSON file of the content folder; the error names the file.
    Json readJson(const std::filesystem::path& relative) const;
    /// The path of a content file as errors show it ("content/scenes/GamePlay.json").
    std::string displayPath(const std::filesystem::path& relative) const;

private:
    class Builder;
    Engine& engine_;
    std::filesystem::path root_;
    std::vector<std::string> buildList_;
    std::map<std::string, Ref<SceneObject>> templates_;
    std::vector<std::string> templatesBuilding_;
    std::map<std::string, AssetLoader> loaders_;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<void>> assets_;
    std::map<const Component*, std::string> pointers_;
    // Parsed scene documents, kept for reloads within the run ("GamePlay" is reloaded for every
    // retry and quest); parsed again when the file's time or size changed.
    struct ParsedScene {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        Json document;
    };
    std::map<std::string, ParsedScene> parsedScenes_;
};

/// Levels of arrays and objects a JSON input may nest; the deepest shipped file uses 16.
inline constexpr std::size_t kMaxJsonDepth = 64;

/// Throws ContentError naming `shownAs` when `text` nests arrays and objects deeper than
/// kMaxJsonDepth.
void checkJsonDepth(std::string_view text, const std::string& shownAs);

/// Why `name` cannot name a scene or template (empty, starting with a dot, a path separator, a
/// control character, over 255 bytes), or nullptr when it can: names never reach past their
/// folder.
const char* contentNameProblem(std::string_view name);

/// Reads a JSON file from disk; a missing file, JSON nested
/// deeper than kMaxJsonDepth or bad JSON is a ContentError naming `shownAs`.
Json readJsonFile(const std::filesystem::path& path, const std::string& shownAs);

}  // namespace talon
