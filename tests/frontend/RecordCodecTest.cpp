/*
 * Builds one-object scenes from JSON and checks that the readers for two component types refuse
 * bad records with an exact place and reason. Each test row goes through errorOf, which turns the
 * outcome of a build into a string, so that good and bad records are checked the same way. The
 * runtime is started by the first build and shared by those after it in the same test.
 */
#include "FrontendFixture.h"

#include "platform/core/Content.h"
#include "platform/core/ContentError.h"

namespace talon::frontend_tests {
namespace {

class RecordCodecTest : public FrontendTest {
protected:
    /// The error building a one-object scene with `component` gives, or "" when it builds.
    std::string errorOf(const nlohmann::json& component) {
        // A runtime that is already up is kept, so a refused scene must not stop the next one from
        // building.
        if (!runtime) boot();
        // "Skin" is object 0 and gives references something to resolve to; the component sits on
        // object 1, which is why expected paths begin with /objects/1/components/0.
        nlohmann::json scene = {{"name", "Bad"}, {"objects", {{{"name", "Skin"}}, {{"name", "Holder"}, {"components", {component}}}}}};
        try {
            runtime->content().buildScene(scene, "scenes/Bad.json");
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(RecordCodecTest, ShopAndTutorialRecordsAreReadStrictly) {
    EXPECT_EQ(errorOf({{"type", "InAppPlyersData"}, {"playerData", {{{"Player", {"Skin"}}, {"prices", {100}}}}}}), "");
    EXPECT_EQ(errorOf({{"type", "Tutorial"}, {"ins", {{{"Obj", "Skin"}, {"animatedHand", nullptr}}}}}), "");
    const std::pair<nlohmann::json, const char*> cases[] = {
        {{{"type", "InAppPlyersData"}, {"playerData", {{{"Players", {"Skin"}}}}}},
         "/objects/1/components/0/playerData/0/Players: unknown member of a playerSetting"},
        {{{"type", "InAppPlyersData"}, {"playerData", {{{"prices", {"cheap"}}}}}},
         "/objects/1/components/0/playerData/0/prices/0: expected a whole number"},
        {{{"type", "InAppPlyersData"}, {"playerData", {{{"Player", {"Nothing"}}}}}},
         "/objects/1/components/0/playerData/0/Player/0: dangling reference"},
        {{{"type", "Tutorial"}, {"ins", {{{"Obj", "Skin"}, {"Hand", "Skin"}}}}},
         "/objects/1/components/0/ins/0/Hand: unknown member of a BtnsInfo"},
        {{{"type", "Tutorial"}, {"ins", {"Skin"}}}, "/objects/1/components/0/ins/0: expected a BtnsInfo as an object"},
    };
    // The expected text is searched for within the message, so anything before or after the path
    // and reason is left open.
    for (const auto& [component, expected] : cases) {
        const std::string error = errorOf(component);
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace talon::frontend_tests
