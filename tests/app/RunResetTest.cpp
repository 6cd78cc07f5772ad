// Every run, and every test, starts from clean statics: each static a game type registers
// (live instances, counters, flags) must have a reset. A static added with game state and no
// reset fails here, by name.
#include "ads/AdsLibrary.h"
#include "frontend/FrontendLibrary.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/RunReset.h"
#include "platform/core/TypeRegistry.h"
#include "player/PlayerLibrary.h"
#include "quest/QuestLibrary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace talon {
namespace {

class NoObjects : public ReadContext {
public:
    SceneObject* findObject(std::string_view) override { return nullptr; }
    std::shared_ptr<void> findAsset(std::string_view, std::string_view) override { return nullptr; }
};

// A value of the same kind as `value` and different from it; null for a reference, which needs
// no reset to be safe: it reads absent once the run that set it is gone.
nlohmann::json changed(const nlohmann::json& value) {
    if (value.is_boolean()) return !value.get<bool>();
    if (value.is_number_integer()) return value.get<std::int64_t>() + 7;
    if (value.is_number()) return value.get<double>() + 7.5;
    if (value.is_string()) return value.get<std::string>() + "-changed";
    return nullptr;
}

TEST(RunResetTest, EveryRegisteredStaticIsResetForTheNextRun) {
    for (auto* library : {&registerPlayerLibrary, &registerQuestLibrary, &registerFrontendLibrary, &registerAdsLibrary})
        TypeRegistry::instance().addLibrary(library);
    RunReset::runAll();
    NoObjects context;
    int checked = 0;
    for (const TypeInfo* type : TypeRegistry::instance().all())
        for (const FieldInfo& field : type->fields) {
            if (!field.isStatic) continue;
            const nlohmann::json start = field.write(nullptr);
            const nlohmann::json other = changed(start);
            if (other.is_null()) continue;
            field.read(nullptr, other, context);
            ASSERT_EQ(field.write(nullptr), other) << type->name << "." << field.name << " did not take the changed value";
            RunReset::runAll();
            EXPECT_EQ(field.write(nullptr), start)
                << type->name << "." << field.name << " has no RunReset: a new run would start with " << other.dump();
            ++checked;
        }
    EXPECT_GE(checked, 5) << "the game's counters and flags are registered as static fields";
}

}  // namespace
}  // namespace talon
