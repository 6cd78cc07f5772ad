#pragma once

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLibrary.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace talon::test {

/// Notes what the UI called, in order; registered so that content can bind to it.
struct Recorder : Behaviour {
    static inline std::vector<std::string> notes;
    void Note(const std::string& text) { notes.push_back(text); }
    static void Register() { TypeRegistry::instance().add<Recorder>("UiTestRecorder").handler("Note", &Recorder::Note); }
};

/// Stands in for the input system: starts the input frame, then begins this frame's scripted
/// touches, as a scenario's `touch` steps do.
struct ScriptedInput : EngineSystem {
    InputState state;
    std::vector<Vec2> touches;
    void beginFrame() override {
        state.beginFrame();
        for (Vec2 t : touches) state.beginTouch(t);
        touches.clear();
    }
};

/// An engine with an empty loaded scene, scripted input and a UI system after it.
class UiFixture : public ::testing::Test {
protected:
    struct OneScene : SceneSource {
        std::unique_ptr<Scene> next;
        std::vector<std::string> names{"Test"};
        const std::vector<std::string>& buildList() const override { return names; }
        std::unique_ptr<Scene> buildScene(const std::string& name) override {
            return next ? std::move(next) : std::make_unique<Scene>(name, 0);
        }
    };

    UiFixture() {
        registerUiLibrary();
        Recorder::Register();
        Recorder::notes.clear();
        engine.addSystem(input);
        ui = std::make_unique<UiSystem>(engine, input.state);
        engine.setSceneSource(&source);
    }
    ~UiFixture() override {
        engine.unloadAll();
        ui.reset();
        engine.removeSystem(input);
    }

    void loadEmpty() { engine.loadSceneNow("Test"); }

    /// A root object with a Canvas of the given sorting order.
    Canvas& canvas(const std::string& name, int sortingOrder = 0) {
        Canvas& c = engine.createObject(name).addComponent<Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }
    /// A button under `parent` covering `rect`, whose clicks note its name.
    Button& button(SceneObject& parent, const std::string& name, ScreenRect rect) {
        SceneObject& o = engine.createObject(name);
        o.setParent(&parent, false);
        Button& b = o.addComponent<Button>();
        b.rect = rect;
        b.onClick.addListener([name] { Recorder::notes.push_back(name); });
        return b;
    }
    void touch(Vec2 point) {
        input.touches.push_back(point);
        engine.frame(1.0f / 60);
    }

    Engine engine;
    ScriptedInput input;
    std::unique_ptr<UiSystem> ui;
    OneScene source;
};

}  // namespace talon::test
