// One context per runtime: what a runtime provides is found while it lives and is gone with it,
// leaving the context around it as it was; the run-wide statics are the process's, and every
// runtime's engine resets them when it starts; libraries register once each, whenever added.
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RunReset.h"
#include "platform/core/Settings.h"
#include "platform/core/TypeRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/AppIdentity.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace talon {
namespace {

namespace fs = std::filesystem;

class RuntimeContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        dir = testing_support::freshTestFolder("runtime");
    }
    void TearDown() override { fs::remove_all(dir); }

    /// A runtime on content of its own whose settings name `packageId`.
    std::unique_ptr<Runtime> runtimeNamed(const std::string& packageId) {
        // Each name gets its own content and data folders, so two runtimes alive at once share no
        // files.
        const fs::path content = dir / packageId;
        fs::create_directories(content);
        std::ofstream(content / "build.json") << R"({ "scenes": [] })";
        // Both files are written before the runtime is made, since it reads its settings while
        // starting. Each temporary stream closes at the end of its statement.
        std::ofstream(content / "settings.json") << nlohmann::json{{"package_id", packageId}}.dump();
        RuntimeOptions options;
        options.contentDir = content;
        options.dataDir = content / "data";
        // Held by pointer so that a test decides when the runtime ends, which is what most of
        // these tests are about.
        return std::make_unique<Runtime>(options);
    }

    fs::path dir;
};

/// A run-wide static as the game declares them (live instances, quest counters).
int runWideCount = 0;
// Registered during static initialization and run when an engine starts, not when one ends.
const RunReset runWideReset([] { runWideCount = 0; });

TEST_F(RuntimeContextTest, ARuntimeBuiltAndDroppedInsideAnotherLeavesTheOuterContextWholeAndItsStaticsReset) {
    auto outer = runtimeNamed("com.outer.talon");
    Engine* outerEngine = &outer->engine();
    // The count goes 3, then 0 when the inner runtime starts, then 5, and stays 5 after the inner
    // one is dropped.
    runWideCount = 3;
    {
        auto inner = runtimeNamed("com.inner.talon");
        EXPECT_EQ(runWideCount, 0) << "statics are one set per process: a new run starts them clean";
        runWideCount = 5;
        EXPECT_EQ(AppIdentity::current().packageId(), "com.inner.talon");
        EXPECT_EQ(&Runtime::current(), inner.get());
        EXPECT_EQ(&Engine::current(), &inner->engine());
    }
    EXPECT_EQ(&Runtime::current(), outer.get());
    EXPECT_EQ(&Engine::current(), outerEngine);
    EXPECT_EQ(&Settings::current(), &outer->settings()) << "not the fallback settings";
    // An assertion that stops the test, because the next line asks for the current identity and
    // needs one to be there.
    ASSERT_TRUE(AppIdentity::available());
    EXPECT_EQ(AppIdentity::current().packageId(), "com.outer.talon");
    EXPECT_EQ(runWideCount, 5) << "dropping the inner runtime does not bring the outer run's statics back";

    outer.reset();
    EXPECT_FALSE(AppIdentity::available());
    EXPECT_THROW(Runtime::current(), std::logic_error);
    // Settings differ from the runtime here: with no runtime alive they fall back to the defaults,
    // while `Runtime::current()` throws.
    EXPECT_EQ(Settings::current().get<std::string>("/package_id"), Settings::defaults()["package_id"].get<std::string>());
}

TEST_F(RuntimeContextTest, ARuntimeThatFailsToStartLeavesNothingProvided) {
    auto outer = runtimeNamed("com.outer.talon");
    const fs::path bad = dir / "bad";
    fs::create_directories(bad);
    std::ofstream(bad / "settings.json") << R"({ "no_such_key": 1 })";
    RuntimeOptions options;
    options.contentDir = bad;
    options.dataDir = bad / "data";
    // When a constructor throws, the object's own destructor does not run. Whatever had been
    // provided by then must be withdrawn by the parts already built, or the checks below would
    // find the failed runtime instead of the outer one.
    EXPECT_THROW(Runtime{options}, ContentError);
    EXPECT_EQ(&Runtime::current(), outer.get());
    EXPECT_EQ(AppIdentity::current().packageId(), "com.outer.talon");
}

TEST(ContextTest, EntriesAndScopesPutBackWhatWasThere) {
    int first = 1, second = 2;
    // Kept to show at the end that the very same context is back, not an equal one.
    Context& root = Context::current();
    {
        ContextScope outer;
        // An entry goes into the context that is current when it is made, so the scope has to come
        // first. It stores the address, so the value must outlive it.
        ContextEntry<int> a(&first);
        EXPECT_EQ(Context::current().find<int>(), &first);
        {
            ContextScope inner;
            // Lookup does not reach through to the enclosing context, where an int is provided.
            EXPECT_EQ(Context::current().find<int>(), nullptr) << "a new context starts empty";
            ContextEntry<int> b(&second);
            EXPECT_EQ(Context::current().find<int>(), &second);
        }
        EXPECT_EQ(Context::current().find<int>(), &first);
        {
            // No new scope this time: the entry displaces `a` in the same context, and its end
            // brings `a` back.
            ContextEntry<int> b(&second);
            EXPECT_EQ(Context::current().find<int>(), &second);
        }
        EXPECT_EQ(Context::current().require<int>("none"), first) << "an entry puts back the one it replaced";
    }
    EXPECT_EQ(&Context::current(), &root);
    EXPECT_EQ(root.find<int>(), nullptr);
    // `find` reports absence with null, while `require` throws and is for callers that cannot go
    // on without the value.
    EXPECT_THROW(root.require<int>("no int is provided"), std::logic_error);
}

TEST(ContextTest, AScopeEndedOutOfOrderLeavesTheOthersInstalled) {
    Context& root = Context::current();
    auto first = std::make_unique<ContextScope>();
    auto second = std::make_unique<ContextScope>();
    // Ends the scope that is not on top. The second must stay current, and when it ends in turn it
    // must lead back to the root, not to the context already gone.
    first.reset();
    EXPECT_EQ(&Context::current(), &second->context());
    second.reset();
    EXPECT_EQ(&Context::current(), &root);
}

struct LateBehaviour : Behaviour {
    // A reference field, which can be registered as required; the plain int in the registry test
    // below cannot.
    Ref<SceneObject> target;
};
struct LateDerived : LateBehaviour {};
// Kept out of the registry on purpose, so that `Orphan` has a base the registry does not know.
struct NeverRegistered : Behaviour {};
struct Orphan : NeverRegistered {};

int lateRegistrations = 0;
// The base is added before the derived type, since naming an unregistered base throws. The counter
// shows how often the function was run.
void registerLateLibrary() {
    ++lateRegistrations;
    TypeRegistry::instance().add<LateBehaviour>("LateBehaviour").field("target", &LateBehaviour::target).required();
    TypeRegistry::instance().add<LateDerived>("LateDerived").base<LateBehaviour>();
}

TEST_F(RuntimeContextTest, ALibraryAddedAfterTheFirstRuntimeIsRegisteredOnceByTheNextOne) {
    // Built and dropped at once, so that the library below arrives after a runtime has already
    // done its registering.
    runtimeNamed("com.first.talon").reset();
    Runtime::addGameLibrary(&registerLateLibrary);
    Runtime::addGameLibrary(&registerLateLibrary);
    // Adding a library just notes the function, here twice; its types appear when the next runtime
    // starts.
    EXPECT_EQ(TypeRegistry::instance().find("LateBehaviour"), nullptr);
    runtimeNamed("com.second.talon").reset();
    runtimeNamed("com.third.talon").reset();
    // One run despite two additions and two later runtimes.
    EXPECT_EQ(lateRegistrations, 1);
    const TypeInfo* derived = TypeRegistry::instance().find("LateDerived");
    ASSERT_NE(derived, nullptr);
    ASSERT_NE(derived->field("target"), nullptr) << "the base's fields are inherited";

    LateDerived unset;
    // The requirement is inherited with the field: `target` was marked on the base and is reported
    // for a derived object that leaves it unset.
    EXPECT_EQ(derived->missingRequired(unset), std::vector<std::string>{"target"});
}

TEST(TypeRegistryTest, RegisteringBeforeTheBaseOrMarkingAValueRequiredIsRefused) {
    struct Value : Behaviour {
        int count = 0;
    };
    EXPECT_THROW(TypeRegistry::instance().add<Orphan>("Orphan").base<NeverRegistered>(), std::logic_error);
    // The field itself is accepted; it is `required()` on a plain value that throws.
    EXPECT_THROW(TypeRegistry::instance().add<Value>("RequiredValue").field("count", &Value::count).required(), std::logic_error);
}

TEST_F(RuntimeContextTest, BehavioursReachTheEngineOfTheirOwnScene) {
    auto outer = runtimeNamed("com.outer.talon");
    SceneObject& object = outer->engine().keptScene().createObject("Holder");
    auto& behaviour = object.addComponent<LateBehaviour>();
    // Makes the inner engine the current one, so a behaviour that asked for the current engine
    // would now get the wrong answer.
    auto inner = runtimeNamed("com.inner.talon");
    EXPECT_EQ(&behaviour.engine(), &outer->engine()) << "not the current engine, the object's";
}

}  // namespace
}  // namespace talon
