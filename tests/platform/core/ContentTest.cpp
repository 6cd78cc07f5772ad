/*
 * Turns JSON into scenes and checks either the bound components or the text of the ContentError.
 * Most documents come from the fixture's scene(), which puts a component list into a small fixed
 * object tree, and go straight to Content::buildScene with the file name that errors should show.
 * Templates are read from the fixture folder, while the reload test writes and changes a folder of
 * its own. The JsonInput tests need no engine: they call the file reader and the excerpt functions
 * directly.
 */
#include "platform/core/Content.h"
#include "platform/core/Excerpt.h"
#include "platform/core/TypeRegistry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace talon {
namespace {

// Has a field for each kind of value the tests bind: numbers, text, references to an object and to
// a component, a list of references, an event list and a template.
struct Spawner : Behaviour {
    int count = 0;
    float delay = 1;
    std::string label;
    Ref<SceneObject> target;
    Ref<Spawner> peer;
    std::vector<Ref<SceneObject>> points;
    EventList onDone;
    Ref<SceneObject> prefab;
    // Registered as state and not as a field, so a document that sets it is refused. Both handlers
    // change it, which makes their calls visible.
    int fired = 0;
    void Fire() { ++fired; }
    // Takes a whole number, so an event entry that passes a text to it is an error when the scene
    // is built.
    void Add(int n) { fired += n; }
    // The strings are the keys and handler names that documents use, and the expected error texts
    // repeat them; rename them together.
    static void Register() {
        TypeRegistry::instance()
            .add<Spawner>("Spawner")
            .field("count", &Spawner::count)
            .field("delay", &Spawner::delay)
            .field("label", &Spawner::label)
            .field("target", &Spawner::target)
            .field("peer", &Spawner::peer)
            .field("points", &Spawner::points)
            .field("onDone", &Spawner::onDone)
            .field("prefab", &Spawner::prefab)
            .state("fired", &Spawner::fired)
            .handler("Fire", &Spawner::Fire)
            .handler("Add", &Spawner::Add);
    }
};

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override { Spawner::Register(); }
    // The component list lands on object A at /objects/0, which is why expected pointers start
    // with /objects/0/components. A has a child B to refer to, and Panel starts inactive so that
    // an event can be seen to switch it on.
    Json scene(Json components) {
        return {{"name", "S"},
                {"objects",
                 {{{"name", "A"}, {"components", components}, {"children", {{{"name", "B"}}}}},
                  {{"name", "Panel"}, {"active", false}}}}};
    }
    // Lets every exception but ContentError through, which fails the test. A document that is
    // wrongly accepted gives "no error", so it shows up in the comparison.
    std::string errorOf(const Json& doc) {
        try {
            content.buildScene(doc, "scenes/S.json");
        } catch (const ContentError& e) {
            return e.what();
        }
        return "no error";
    }
    // Comes before content, whose constructor takes it by reference.
    Engine engine;
    Content content{engine, TALON_SOURCE_DIR "/tests/fixtures/content"};
};

TEST_F(ContentTest, BindsFieldsReferencesAndEventLists) {
    // A plain path such as "A/B" names an object, and "A#Spawner" names a component on one. The
    // peer points at the very component being read, so references must resolve to components of
    // the scene still being built.
    auto s = content.buildScene(scene({{{"type", "Spawner"},
                                        {"count", 3},
                                        {"delay", 2},
                                        {"label", "deer"},
                                        {"target", "A/B"},
                                        {"peer", "A#Spawner"},
                                        {"points", {"A", "Panel"}},
                                        {"onDone", {{{"target", "A#Spawner"}, {"handler", "Add"}, {"arg", 5}}, {{"target", "Panel"}, {"handler", "SetActive"}, {"arg", true}}}}}}),
                                  "scenes/S.json");
    auto* sp = s->findPath("A")->getComponent<Spawner>();
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->count, 3);
    EXPECT_FLOAT_EQ(sp->delay, 2);
    EXPECT_EQ(sp->target.get(), s->findPath("A/B"));
    EXPECT_EQ(sp->peer.get(), sp);
    ASSERT_EQ(sp->points.size(), 2u);
    // Runs both entries: Add(5) takes fired from 0 to 5, and SetActive(true) wakes Panel.
    // SetActive is not among Spawner's handlers; its target names an object without a component.
    sp->onDone.invoke();
    EXPECT_EQ(sp->fired, 5);
    EXPECT_TRUE(s->findPath("Panel")->activeSelf());
}

TEST_F(ContentTest, ErrorsNameTheFileAndPointer) {
    struct Case {
        Json component;
        std::string expected;
    };
    // Indices in a pointer count from zero, so /points/1 is the second item. 4294967297 is 2^32 +
    // 1 and would turn into 1 if cut to 32 bits; 1e300 is far above the largest float, about
    // 3.4e38. Both must be refused and not quietly changed.
    std::vector<Case> cases{
        {{{"type", "Spawner"}, {"cout", 3}}, "scenes/S.json: /objects/0/components/0/cout: unknown field of Spawner"},
        {{{"type", "Spawner"}, {"count", "three"}}, "scenes/S.json: /objects/0/components/0/count: expected a whole number, got a text"},
        {{{"type", "Spawner"}, {"target", "A/Nope"}}, "scenes/S.json: /objects/0/components/0/target: dangling reference: no object \"A/Nope\""},
        {{{"type", "Spawner"}, {"points", {"A", 4}}}, "scenes/S.json: /objects/0/components/0/points/1: expected an object path or null, got a whole number"},
        {{{"type", "Nope"}}, "scenes/S.json: /objects/0/components/0/type: unknown component type \"Nope\""},
        {{{"type", "Spawner"}, {"fired", 1}}, "scenes/S.json: /objects/0/components/0/fired: a run-time field of Spawner, not set from content"},
        {{{"type", "Spawner"}, {"onDone", {{{"target", "A#Spawner"}, {"handler", "Fly"}}}}}, "scenes/S.json: /objects/0/components/0/onDone/0/handler: unknown handler of Spawner"},
        {{{"type", "Spawner"}, {"onDone", {{{"target", "A#Spawner"}, {"handler", "Add"}, {"arg", "x"}}}}}, "scenes/S.json: /objects/0/components/0/onDone/0/arg: the handler takes a whole number, got a text"},
        {{{"type", "Spawner"}, {"count", 4294967297}}, "scenes/S.json: /objects/0/components/0/count: expected a whole number from -2147483648 to 2147483647, got 4294967297"},
        {{{"type", "Spawner"}, {"delay", 1e300}}, "scenes/S.json: /objects/0/components/0/delay: expected a number within the range of the field, got 1e+300"},
    };
    // The inner braces make a list of one component, which the 0 after /components relies on.
    for (auto& c : cases) EXPECT_EQ(errorOf(scene({c.component})), c.expected);
}

TEST_F(ContentTest, TemplatesCopyWithInnerReferencesRemapped) {
    auto s = content.buildScene(scene({{{"type", "Spawner"}, {"prefab", "template:Deer"}}}), "scenes/S.json");
    auto* sp = s->findPath("A")->getComponent<Spawner>();
    ASSERT_TRUE(sp->prefab);
    EXPECT_FALSE(sp->prefab->activeInHierarchy()) << "templates are never active";
    // Hands the scene built above to the engine. It can do so once, since the pointer is moved out
    // and a second call would return null.
    struct Src : SceneSource {
        std::unique_ptr<Scene> s;
        std::vector<std::string> names{"S"};
        const std::vector<std::string>& buildList() const override { return names; }
        std::unique_ptr<Scene> buildScene(const std::string&) override { return std::move(s); }
    } src;
    // Moves the pointer and not the Scene, so sp still points at a living component when the
    // template is instantiated below.
    src.s = std::move(s);
    engine.setSceneSource(&src);
    engine.loadSceneNow("S");
    auto& copy = engine.instantiate(*sp->prefab, Vec3(1, 2, 3), identityRotation());
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.position(), Vec3(1, 2, 3));
    auto* inner = copy.getComponent<Spawner>();
    ASSERT_NE(inner, nullptr);
    // The default is 0, so 7 has to come from the template's own data.
    EXPECT_EQ(inner->count, 7);
    // Compared with the copy's own child: a reference copied as it stands would still point at the
    // Head inside the template.
    EXPECT_EQ(inner->target.get(), copy.findChild("Head")) << "a reference inside the template points into the copy";
}

TEST_F(ContentTest, BadJsonNamesTheFile) {
    try {
        content.templateObject("Broken");
        FAIL() << "expected an error";
    } catch (const ContentError& e) {
        // Searches for a part of the message, so whatever the parser adds after it does not
        // matter.
        EXPECT_NE(std::string(e.what()).find("templates/Broken.json: not valid JSON"), std::string::npos) << e.what();
    }
}

TEST_F(ContentTest, NamesAreNamesNotPaths) {
    // Covers climbing out of the folder, an empty name, a leading dot, both kinds of slash and a
    // control character. Templates and scenes must both refuse each one.
    for (const char* name : {"../../../etc/passwd", "", ".hidden", "a/b", "a\\b", "tab\there"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(content.templateObject(name), ContentError);
        try {
            content.buildScene(std::string(name));
            // Records the failure without leaving the test, so the remaining names are still
            // tried.
            ADD_FAILURE() << "built a scene named by a path";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("is not a scene name"), std::string::npos) << e.what();
        }
    }
}

TEST(JsonInput, DeepNestingIsRefusedBeforeParsingAndNamesTheFile) {
    // The process id keeps test processes running side by side from overwriting each other's file.
    const auto file = std::filesystem::temp_directory_path() / ("talon-deep-" + std::to_string(::getpid()) + ".json");
    struct Case {
        std::string text;
        bool refused;
    };
    // The limit lies between the first two: 64 open brackets pass and 65 do not. The third goes
    // far past it inside an object. In the last case the escaped quote does not end the text, so
    // the 100 brackets after it still do not count.
    const Case cases[] = {
        {std::string(64, '[') + std::string(64, ']'), false},
        {std::string(65, '[') + std::string(65, ']'), true},
        {"{\"a\": " + std::string(200000, '[') + std::string(200000, ']') + "}", true},
        {"[\"" + std::string(100, '[') + "\"]", false},  // brackets inside a text do not count
        {"[\"\\\"" + std::string(100, '[') + "\"]", false},
    };
    for (const Case& c : cases) {
        // The temporary stream empties the file, writes it and closes it within this statement, so
        // the read below sees this case's text alone.
        std::ofstream(file) << c.text;
        try {
            // The second argument is the name that errors show in place of the real path.
            readJsonFile(file, "shown.json");
            EXPECT_FALSE(c.refused) << c.text.substr(0, 80);
        } catch (const ContentError& e) {
            EXPECT_TRUE(c.refused) << e.what();
            // A result of 0 means that the message begins with this text, not just that it
            // contains it.
            EXPECT_EQ(std::string(e.what()).find("shown.json: nested deeper than 64 levels"), 0u) << e.what();
        }
    }
    std::filesystem::remove(file);
}

TEST(JsonInput, ExcerptsAreShortWhateverTheValue) {
    EXPECT_EQ(excerptOf(Json(1.5)), "1.5");
    EXPECT_EQ(excerptOf(Json("a\nb")), "\"a\\nb\"");
    // 10 << 20 is 10485760, the byte count that the excerpt has to state while staying under 100
    // characters itself.
    const std::string huge(10 << 20, 'x');
    EXPECT_LT(excerptOf(Json(huge)).size(), 100u);
    EXPECT_NE(excerptOf(Json(huge)).find("10485760 bytes"), std::string::npos) << "the whole size is told";
    // Each of the 50 rounds wraps the last value and adds a text of 1000 characters, so written
    // out in full it would exceed 50,000.
    Json deep = Json::array();
    for (int i = 0; i < 50; ++i) deep = Json::array({deep, std::string(1000, 'y')});
    EXPECT_LT(excerptOf(deep).size(), 100u);
    // A value that is short enough comes out complete.
    EXPECT_EQ(excerptOf(Json::parse(R"({"a":[1,2],"b":{}})")), R"({"a":[1,2],"b":{}})");
    // Takes plain text, so no quotes are added, unlike excerptOf for a JSON text.
    EXPECT_EQ(excerpt(std::string(5, 'z')), "zzzzz");
}

// A reloaded scene is built afresh from the parsed document kept since the first load, and a
// file changed on disk in between is read again.
TEST_F(ContentTest, ReloadsBuildFreshObjectsAndSeeAChangedFile) {
    const auto root = std::filesystem::temp_directory_path() / ("talon-content-reload-" + std::to_string(::getpid()));
    // Clears what an earlier run that was cut short may have left under the same process id.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scenes");
    const auto write = [&](const std::string& path, const Json& doc) { std::ofstream(root / path) << doc.dump(); };
    write("build.json", {{"scenes", {"S"}}});
    write("scenes/S.json", {{"name", "S"}, {"objects", {{{"name", "A"}}}}});
    Content folder(engine, root);

    auto first = folder.buildScene("S");
    auto second = folder.buildScene("S");
    ASSERT_NE(first->findPath("A"), nullptr);
    ASSERT_NE(second->findPath("A"), nullptr);
    // Both scenes are still alive here, so different addresses do prove separate objects; a freed
    // one could have had its address reused.
    EXPECT_NE(first->findPath("A"), second->findPath("A"));

    // The new name is longer, so the file differs in size even if both writes fall on the same
    // timestamp.
    write("scenes/S.json", {{"name", "S"}, {"objects", {{{"name", "Renamed"}}}}});
    auto third = folder.buildScene("S");
    EXPECT_EQ(third->findPath("A"), nullptr);
    EXPECT_NE(third->findPath("Renamed"), nullptr);

    std::filesystem::remove(root / "scenes/S.json");
    EXPECT_THROW(folder.buildScene("S"), ContentError) << "a file gone since is an error, not the old copy";
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace talon
