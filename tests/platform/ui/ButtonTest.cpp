/*
 * Tests when a button click is accepted, in which order its handlers run, and how a simulated
 * click appears in the trace. Tests start from a fresh Canvas/Panel/Ok tree. Handlers leave
 * strings in the shared list Recorder::notes, which has to be cleared before a new result is
 * compared.
 */
#include "UiFixture.h"
#include "platform/core/Json.h"

#include "platform/core/Trace.h"

#include <functional>

namespace talon::test {
namespace {

class ButtonTest : public UiFixture {
protected:
    void SetUp() override { build(); }
    /// Canvas/Panel/Ok in a freshly loaded scene.
    void build() {
        loadEmpty();
        root = &canvas("Canvas").object();
        panel = &engine.createObject("Panel");
        panel->setParent(root, false);
        target = &button(*panel, "Ok", {0, 0, 100, 100});
    }
    SceneObject* root = nullptr;
    SceneObject* panel = nullptr;
    Button* target = nullptr;
};

TEST_F(ButtonTest, ClickIsIgnoredUnlessThePlayerCouldPressIt) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool accepted;
    };
    const Case cases[] = {
        {"live", [] {}, true},
        {"object inactive", [this] { target->object().setActive(false); }, false},
        {"parent inactive", [this] { panel->setActive(false); }, false},
        {"button disabled", [this] { target->setEnabled(false); }, false},
        {"not interactable", [this] { target->interactable = false; }, false},
        {"canvas disabled", [this] { root->getComponent<Canvas>()->setEnabled(false); }, false},
        {"nested canvas disabled", [this] { panel->addComponent<Canvas>().setEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case leaves its tree altered, so the next one needs a new one. The lambdas capture
        // this and read root, panel and target when called, so they act on the objects just built.
        build();
        Recorder::notes.clear();
        c.change();
        EXPECT_EQ(target->Click(), c.accepted);
        EXPECT_EQ(Recorder::notes.size(), c.accepted ? 1u : 0u);
    }
}

TEST_F(ButtonTest, BoundCallsRunBeforeListenersAndListenersRemoveApart) {
    SceneObject& o = engine.createObject("Log");
    Recorder& r = o.addComponent<Recorder>();
    const HandlerInfo* note = r.typeInfo()->handler("Note");
    // Drops the listener the button already has, whose note would otherwise appear among the
    // expected ones.
    target->onClick.removeAllListeners();
    auto first = target->onClick.addListener([] { Recorder::notes.push_back("listener 1"); });
    target->onClick.addListener([] { Recorder::notes.push_back("listener 2"); });
    // Added after the listeners, yet bound calls come first.
    target->onClick.addBound({&o, &r, note, {}, std::string("bound")});

    target->Click();
    EXPECT_EQ(Recorder::notes, (std::vector<std::string>{"bound", "listener 1", "listener 2"}));

    Recorder::notes.clear();
    // addListener returned a handle for this one listener; the other listener and the bound call
    // stay.
    target->onClick.removeListener(first);
    target->Click();
    EXPECT_EQ(Recorder::notes, (std::vector<std::string>{"bound", "listener 2"}));

    Recorder::notes.clear();
    // Bound calls are kept apart from listeners and survive this, so one note remains.
    target->onClick.removeAllListeners();
    target->Click();
    EXPECT_EQ(Recorder::notes, (std::vector<std::string>{"bound"}));
}

TEST_F(ButtonTest, ScenarioClickIsTracedBeforeWhatItCauses) {
    std::vector<nlohmann::json> records;
    Trace::setSink([&](std::string_view type, const nlohmann::json& fields) { records.push_back({{"type", type}, {"fields", fields}}); });
    target->onClick.addListener([] { Trace::record("log", {{"text", "clicked"}}); });
    EXPECT_TRUE(ui->click(target->object()));
    target->interactable = false;
    EXPECT_FALSE(ui->click(target->object()));
    // The panel has no Button, so this is a caller's error and not a refused click; it adds no
    // trace record, as the count of 3 shows.
    EXPECT_THROW(ui->click(*panel), std::invalid_argument);
    // The sink refers to the local records, so it must be taken off before the test returns.
    Trace::setSink(nullptr);

    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["fields"], (nlohmann::json{{"path", "Canvas/Panel/Ok"}, {"accepted", true}}));
    EXPECT_EQ(records[1]["type"], "log");
    EXPECT_EQ(records[2]["fields"], (nlohmann::json{{"path", "Canvas/Panel/Ok"}, {"accepted", false}}));
}

}  // namespace
}  // namespace talon::test
