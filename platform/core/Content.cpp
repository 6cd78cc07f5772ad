/*
 * Turns a folder of JSON files into scenes, template prototypes and shared assets, reporting bad
 * input as a ContentError. One Builder runs each build in two passes: buildObject creates the
 * object tree and queues components and "set" blocks, then bindAll fills in their fields, looking
 * up objects and assets. Needing a template that is not built yet starts a nested build with its
 * own Builder, which ends before the outer one goes on. The queues point into the JSON document
 * and the new objects, so both must outlive bindAll. Parsed scenes, prototypes and assets stay
 * cached in Content.
 */
#include "platform/core/Content.h"

#include "platform/core/Excerpt.h"
#include "platform/core/JsonRead.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <fstream>

namespace talon {

void checkJsonDepth(std::string_view text, const std::string& shownAs) {
    // Counted on the raw text, before parsing: a deep value would otherwise be built, copied and
    // printed recursively, and a few hundred thousand levels overflow the stack.
    std::size_t depth = 0;
    // Brackets inside a string are text, not nesting: {"a": "[["} has depth 1.
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Raised before the test, so 64 open levels pass and the 65th throws.
            if (++depth > kMaxJsonDepth)
                throw ContentError(shownAs + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at byte " +
                                   std::to_string(i) + "; expected at most " + std::to_string(kMaxJsonDepth));
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket at depth 0 is ignored, since the unsigned count would wrap
            // round. Bracket kinds are not matched here; that is left to the parser.
            --depth;
        }
    }
}

const char* contentNameProblem(std::string_view name) {
    if (name.empty()) return "it is empty";
    // Covers "." and ".." as well as hidden files. The empty test must come first, because front()
    // needs a character.
    if (name.front() == '.') return "it starts with a dot";
    if (name.size() > 255) return "it is longer than 255 bytes";
    for (const char c : name) {
        // Plain char may be signed: the UTF-8 byte 0xC3 would then be -61 and pass for a control
        // character. As unsigned it is 195, so names outside ASCII are accepted.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\') return "it contains a path separator";
        if (byte < 0x20 || byte == 0x7f) return "it contains a control character";
    }
    return nullptr;
}

Json readJsonFile(const std::filesystem::path& path, const std::string& shownAs) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(shownAs + ": cannot be read (missing or not a file)");
    // Sized once, padding for the reader included: growing by doubling copied the level's text
    // several times and cost a start over a hundred page faults.
    std::string text;
    // A failed size query only costs the reservation; the loop below reads to the end of the file
    // whatever the size said.
    std::error_code unknownSize;
    const std::uintmax_t size = std::filesystem::file_size(path, unknownSize);
    if (!unknownSize) text.reserve(static_cast<std::size_t>(size) + kJsonReadPadding);
    // The last, short read fails but still leaves bytes in gcount(), which the loop must append. A
    // file of 70000 bytes arrives as 65536, then 4464 from a failed read, then 0, which ends the
    // loop.
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (auto value = parseValidJson(text, kMaxJsonDepth)) return std::move(*value);
    // Refused by the fast reader: the depth check and the JSON library name what is wrong.
    checkJsonDepth(text, shownAs);
    // The fast reader's refusal is not final: text that passes the depth check and that this
    // parser accepts is still returned.
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // Syntax errors, and numbers too large for any type.
        throw ContentError(shownAs + ": not valid JSON: " + excerpt(e.what(), 4 * kExcerptBytes));
    }
}

/// Builds objects from content in two passes: first every object and component, then every field,
/// so references may point forwards.
class Content::Builder : public ReadContext {
public:
    Builder(Content& content, std::string file, Scene* scene, SceneObject* templateRoot)
        : content_(content),
          file_(std::move(file)),
          scene_(scene),
          templateRoot_(templateRoot) {}

    // Builds one object and, by recursion, its children, without binding component fields. `at` is
    // the JSON pointer of `j` and grows with each step down, as in "/objects/3/children/0", so
    // that every error can name its place.
    std::unique_ptr<SceneObject> buildObject(const Json& j, const std::string& at) {
        if (!j.is_object()) fail(at, "expected an object definition, got " + jsonTypeName(j));
        static const char* known[] = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                      "scale", "components", "children", "template", "set"};
        for (auto& [key, value] : j.items())
            if (std::find(std::begin(known), std::end(known), key) == std::end(known))
                fail(at + "/" + pointerKey(key), "unknown key of an object");

        std::unique_ptr<SceneObject> object;
        if (j.contains("template")) {
            if (j.contains("components") || j.contains("children"))
                fail(at, "a template copy takes no components or children; change the template");
            const Json& t = j["template"];
            if (!t.is_string()) fail(at + "/template", "expected a template name");
            SceneObject* proto = nullptr;
            try {
                // May build the template now, fields included, so the copy below starts from a
                // finished prototype. An error in it is reported again at the place that asked for
                // the copy.
                proto = &content_.templateObject(t.get<std::string>());
            } catch (const ContentError& e) {
                fail(at + "/template", e.what());
            }
            object = content_.engine_.copy(*proto);
            // Overrides wait for bindAll because they may refer to objects that do not exist yet.
            // The raw object pointer stays good when ownership later moves to a parent or scene.
            if (j.contains("set")) sets_.push_back({object.get(), &j["set"], at + "/set"});
        } else {
            if (j.contains("set")) fail(at + "/set", "only a template copy takes \"set\"");
            object = std::make_unique<SceneObject>("Object");
        }
        // From here on keys apply to new objects and copies alike; a copy keeps the prototype's
        // value for each key left out, its name included.
        if (j.contains("name")) object->setName(text(j["name"], at + "/name"));
        if (!j.contains("name") && !j.contains("template")) fail(at, "an object needs a \"name\"");
        if (j.contains("tag")) object->setTag(text(j["tag"], at + "/tag"));
        if (j.contains("layer")) {
            const Json& l = j["layer"];
            // The type test comes first, so get<int>() is never called on a text or a fraction.
            if (!l.is_number_integer() || l.get<int>() < 0 || l.get<int>() > 31) fail(at + "/layer", "expected a layer number 0..31");
            object->setLayer(l.get<int>());
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) fail(at + "/active", "expected a boolean");
            object->setActive(j["active"].get<bool>());
        }
        if (j.contains("position")) object->setLocalPosition(value<Vec3>(j["position"], at + "/position"));
        if (j.contains("rotation")) object->setLocalRotation(value<Quat>(j["rotation"], at + "/rotation"));
        if (j.contains("scale")) object->setLocalScale(value<Vec3>(j["scale"], at + "/scale"));

        if (j.contains("components")) {
            const Json& list = j["components"];
            if (!list.is_array()) fail(at + "/components", "expected an array of components");
            for (std::size_t i = 0; i < list.size(); ++i) addComponent(*object, list[i], at + "/components/" + std::to_string(i));
        }
        if (j.contains("children")) {
            const Json& list = j["children"];
            if (!list.is_array()) fail(at + "/children", "expected an array of objects");
            for (std::size_t i = 0; i < list.size(); ++i) {
                auto child = buildObject(list[i], at + "/children/" + std::to_string(i));
                object->adoptChild(std::move(child));
            }
        }
        return object;
    }

    /// Second pass: bind every field and template override.
    void bindAll() {
        for (auto& p : pending_) {
            for (auto& [key, value] : p.json->items()) {
                // Already handled by addComponent in the first pass; looked up as fields they
                // would be refused as unknown.
                if (key == "type" || key == "enabled") continue;
                bindField(*p.component, key, value, p.at + "/" + pointerKey(key));
            }
        }
        for (auto& s : sets_) {
            if (!s.json->is_object()) fail(s.at, "expected {\"Type.field\": value, ...}");
            for (auto& [key, value] : s.json->items()) {
                auto dot = key.find('.');
                std::string at = s.at + "/" + pointerKey(key);
                if (dot == std::string::npos) fail(at, "expected a key \"Type.field\"");
                // The key is split at its first dot: "Mover.speed" looks for a component of type
                // "Mover" on the copy's own object and binds its field "speed".
                Component* c = s.object->getComponentByTypeName(key.substr(0, dot));
                if (!c) fail(at, "the copy has no component " + key.substr(0, dot));
                bindField(*c, key.substr(dot + 1), value, at);
            }
        }
    }

    /// Resolves paths inside a template's own hierarchy from now on.
    void retarget(SceneObject* templateRoot) {
        // Clearing the scene is harmless because findObject tests templateRoot_ first and returns
        // from that branch, so the null scene_ is never used.
        scene_ = nullptr;
        templateRoot_ = templateRoot;
    }

    SceneObject* findObject(std::string_view reference) override {
        static constexpr std::string_view prefix = "template:";
        if (reference.substr(0, prefix.size()) == prefix) {
            std::string rest(reference.substr(prefix.size()));
            auto slash = rest.find('/');
            // "template:Bird/Wing" gives the template "Bird" and the child path "Wing"; without a
            // slash, substr takes the whole rest and the prototype itself is the result.
            SceneObject& proto = content_.templateObject(rest.substr(0, slash));
            return slash == std::string::npos ? &proto : proto.findChild(rest.substr(slash + 1));
        }
        if (templateRoot_) {
            auto slash = reference.find('/');
            // Inside a template a path must begin with the root's name: with root "Bird",
            // "Bird/Wing" finds the child "Wing", while "Pipe/Wing" finds nothing, even if a
            // loaded scene has such an object.
            if (reference.substr(0, slash) != templateRoot_->name()) return nullptr;
            return slash == std::string_view::npos ? templateRoot_ : templateRoot_->findChild(reference.substr(slash + 1));
        }
        // The scene being built wins over the engine's kept scene when both have an object at this
        // path.
        if (SceneObject* o = scene_->findPath(reference)) return o;
        return content_.engine_.keptScene().findPath(reference);
    }

    std::shared_ptr<void> findAsset(std::string_view kind, std::string_view name) override {
        try {
            return content_.asset(std::string(kind), std::string(name));
        } catch (const ContentError& e) {
            // Rethrown as a FieldError so that bindField adds the file and pointer of the field
            // that named the asset.
            throw FieldError(e.what());
        }
    }

private:
    struct Pending {
        Component* component;
        const Json* json;
        std::string at;
    };
    struct Set {
        SceneObject* object;
        const Json* json;
        std::string at;
    };

    [[noreturn]] void fail(const std::string& at, const std::string& message) const { throw ContentError::at(file_, at, message); }

    std::string text(const Json& j, const std::string& at) const {
        if (!j.is_string()) fail(at, "expected a text, got " + jsonTypeName(j));
        return j.get<std::string>();
    }

    template <class T>
    T value(const Json& j, const std::string& at) {
        T out{};
        try {
            // The codec reports only where inside the value it failed; that part is appended to
            // `at` to make the full pointer.
            FieldCodec<T>::read(out, j, *this);
        } catch (const FieldError& e) {
            fail(at + e.where, e.what());
        }
        return out;
    }

    void addComponent(SceneObject& object, const Json& j, const std::string& at) {
        if (!j.is_object()) fail(at, "expected a component {\"type\": ..., fields...}");
        if (!j.contains("type") || !j["type"].is_string()) fail(at + "/type", "expected the component's type name");
        std::string typeName = j["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        if (!type) fail(at + "/type", "unknown component type \"" + typeName + "\"");
        if (!type->create) fail(at + "/type", "the type " + typeName + " cannot be created from content");
        // The object owns the component from here on, so the reference stays usable for the second
        // pass, which fills in the fields.
        Component& c = object.attach(type->create(), type, 0);
        if (j.contains("enabled")) {
            if (!j["enabled"].is_boolean()) fail(at + "/enabled", "expected a boolean");
            c.setEnabled(j["enabled"].get<bool>());
        }
        pending_.push_back({&c, &j, at});
        content_.pointers_[&c] = at;
    }

    void bindField(Component& c, const std::string& name, const Json& value, const std::string& at) {
        const TypeInfo* type = c.typeInfo();
        const FieldInfo* field = type->field(name);
        if (!field) fail(at, "unknown field of " + type->name);
        // Only non-static fields with the Designer role may come from content; the rest are known
        // to the registry but refused here.
        if (field->isStatic || field->role != FieldInfo::Role::Designer)
            fail(at, "a run-time field of " + type->name + ", not set from content");
        try {
            field->read(&c, value, *this);
        } catch (const FieldError& e) {
            fail(at + e.where, e.what());
        } catch (const ContentError&) {
            // Comes from a template that findObject had to build for a "template:" reference. It
            // passes unchanged, and this clause must stand before the general one, which would
            // wrap it again.
            throw;
        } catch (const std::exception& e) {
            fail(at, e.what());
        }
    }

    Content& content_;
    std::string file_;
    Scene* scene_;
    SceneObject* templateRoot_;
    std::vector<Pending> pending_;
    std::vector<Set> sets_;
};

Content::Content(Engine& engine, std::filesystem::path root) : engine_(engine), root_(std::move(root)) {
    Json build = readJson("build.json");
    std::string file = displayPath("build.json");
    if (!build.is_object() || !build.contains("scenes") || !build["scenes"].is_array())
        throw ContentError::at(file, "", "expected {\"scenes\": [scene names in build order]}");
    for (auto& [key, value] : build.items())
        if (key != "scenes") throw ContentError::at(file, "/" + pointerKey(key), "unknown key of the build list");
    for (std::size_t i = 0; i < build["scenes"].size(); ++i) {
        const Json& name = build["scenes"][i];
        const std::string at = "/scenes/" + std::to_string(i);
        if (!name.is_string()) throw ContentError::at(file, at, "expected a scene name");
        // The first bad entry throws out of the constructor, so a Content that exists has a fully
        // checked build list. get_ref is valid only after the is_string test above.
        if (const char* problem = contentNameProblem(name.get_ref<const std::string&>()))
            throw ContentError::at(file, at,
                                   "\"" + excerpt(name.get_ref<const std::string&>()) + "\" is not a scene name (" + problem +
                                       "); scenes are named, not reached by path");
        buildList_.push_back(name.get<std::string>());
    }
}

std::string Content::displayPath(const std::filesystem::path& relative) const {
    // Forward slashes and a normalised path make messages read the same on each platform; a root
    // of "./content" shows as "content/...".
    return (root_ / relative).lexically_normal().generic_string();
}

Json Content::readJson(const std::filesystem::path& relative) const { return readJsonFile(root_ / relative, displayPath(relative)); }

std::unique_ptr<Scene> Content::buildScene(const std::string& name) {
    // Checked before the name becomes part of a path, so a name such as "../x" never reaches the
    // disk.
    if (const char* problem = contentNameProblem(name))
        throw ContentError("\"" + excerpt(name) + "\" is not a scene name (" + problem + ")");
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    // A scene outside the build list can still be built; it gets index -1.
    int index = it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
    std::filesystem::path relative = std::filesystem::path("scenes") / (name + ".json");
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(root_ / relative, ec);
    const auto size = ec ? 0 : std::filesystem::file_size(root_ / relative, ec);
    auto cached = parsedScenes_.find(name);
    // If the time or the size could not be read, the cache is bypassed: the file is read afresh
    // and, should that succeed, built without being stored, as there is no stamp to compare later.
    if (ec || cached == parsedScenes_.end() || cached->second.written != written || cached->second.size != size) {
        Json document = readJson(relative);
        if (ec) return buildScene(document, displayPath(relative), index);
        cached = parsedScenes_.insert_or_assign(name, ParsedScene{written, size, std::move(document)}).first;
    }
    return buildScene(cached->second.document, displayPath(relative), index);
}

std::unique_ptr<Scene> Content::buildScene(const Json& document, const std::string& file, int buildIndex) {
    if (!document.is_object()) throw ContentError::at(file, "", "expected a scene {\"name\": ..., \"objects\": [...]}");
    for (auto& [key, value] : document.items())
        if (key != "name" && key != "objects") throw ContentError::at(file, "/" + pointerKey(key), "unknown key of a scene");
    if (!document.contains("name") || !document["name"].is_string()) throw ContentError::at(file, "/name", "expected the scene's name");
    if (!document.contains("objects") || !document["objects"].is_array())
        throw ContentError::at(file, "/objects", "expected an array of objects");
    auto scene = std::make_unique<Scene>(document["name"].get<std::string>(), buildIndex);
    // The keys are component addresses, which a new component may reuse after an old scene is
    // gone, so old entries must not survive into this build.
    pointers_.clear();
    Builder builder(*this, file, scene.get(), nullptr);
    const Json& objects = document["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) scene->adopt(builder.buildObject(objects[i], "/objects/" + std::to_string(i)));
    // Must follow the loop: paths are looked up in the scene, so every object has to be adopted
    // first. If binding throws, the half-built scene is freed with its unique_ptr.
    builder.bindAll();
    return scene;
}

SceneObject& Content::templateObject(const std::string& name) {
    auto it = templates_.find(name);
    // An entry whose Ref no longer leads to an object counts as missing, and the template is built
    // again.
    if (it != templates_.end() && it->second) return *it->second;
    // Stops endless recursion: if A copies B and B copies A, the list holds A and B when A is
    // asked for again, and this throws.
    if (std::find(templatesBuilding_.begin(), templatesBuilding_.end(), name) != templatesBuilding_.end())
        throw ContentError("template \"" + name + "\" contains a copy of itself");
    std::filesystem::path relative = std::filesystem::path("templates") / (name + ".json");
    if (const char* problem = contentNameProblem(name))
        throw ContentError("\"" + excerpt(name) + "\" is not a template name (" + problem + ")");
    std::string file = displayPath(relative);
    if (!std::filesystem::exists(root_ / relative)) throw ContentError("no template \"" + name + "\" (" + file + ")");
    Json document = readJson(relative);
    templatesBuilding_.push_back(name);
    struct Done {
        std::vector<std::string>& list;
        // Runs on exceptions too; a name left behind would make the next request for a failed
        // template report a copy of itself. Nested builds end in reverse order, so the last entry
        // is this build's own.
        ~Done() { list.pop_back(); }
    } done{templatesBuilding_};
    // The root is built first, without fields, so references inside the template resolve to it.
    Builder builder(*this, file, &engine_.templateScene(), nullptr);
    auto proto = builder.buildObject(document, "");
    SceneObject& ref = engine_.templateScene().adopt(std::move(proto));
    builder.retarget(&ref);
    builder.bindAll();
    // Stored only after binding succeeded, so a template that failed is not handed out by a later
    // call.
    templates_[name] = &ref;
    return ref;
}

std::string Content::pointerOf(const Component& component) const {
    auto it = pointers_.find(&component);
    return it == pointers_.end() ? std::string() : it->second;
}

// Registering a kind again replaces its loader; assets already loaded stay cached.
void Content::addAssetLoader(std::string kind, AssetLoader loader) { loaders_[std::move(kind)] = std::move(loader); }

std::shared_ptr<void> Content::asset(const std::string& kind, const std::string& name) {
    auto key = std::make_pair(kind, name);
    auto it = assets_.find(key);
    if (it != assets_.end()) return it->second;
    auto loader = loaders_.find(kind);
    if (loader == loaders_.end()) throw ContentError("no loader for assets of kind \"" + kind + "\"");
    auto made = loader->second(*this, name);
    // Neither a null result nor a throwing loader leaves a cache entry, so the next request calls
    // the loader again.
    if (!made) throw ContentError("no " + kind + " named \"" + name + "\"");
    assets_[key] = made;
    return made;
}

std::vector<std::pair<std::string, std::shared_ptr<void>>> Content::loadedAssets(const std::string& kind) const {
    std::vector<std::pair<std::string, std::shared_ptr<void>>> out;
    // The map is ordered by kind and then name, so the result comes out sorted by name.
    for (const auto& [key, asset] : assets_)
        if (key.first == kind) out.emplace_back(key.second, asset);
    return out;
}

}  // namespace talon
