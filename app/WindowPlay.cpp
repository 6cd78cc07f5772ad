/*
 * Ties the game window, the sound output and an optional recorder to the callbacks of a scenario
 * run. started comes before the frames: it keeps the runtime, the frame length and the clock's
 * starting counter that the later calls rely on. In each frame, frameStart passes the window's
 * input to the game and the recorder, then frameDone plays sound, compares game time with the wall
 * clock and draws, skips the picture or waits. Settings changes, trace records and screenshots
 * arrive beside that loop, so their methods check what exists before using it.
 */
#include "app/WindowPlay.h"

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/media/Png.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/StorageSystem.h"
#include "platform/ui/BackKeyButton.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "quest/GamePlay.h"
#include "quest/QuestManager.h"

#include <SDL2/SDL_timer.h>

#include <cstdio>
#include <fstream>

namespace talon {
namespace {

// Far enough behind the clock that catching up would only make the game jump: start the clock
// over from here instead.
constexpr double kGiveUpBehind = 0.25;
// At most three frames in a row go without a picture; the fourth is drawn however late it is, so
// the display keeps moving.
constexpr int kMostFramesPerPicture = 4;

// The counters are subtracted as integers before the conversion, which keeps the precision a large
// counter value would lose as a double.
double wallSeconds(std::uint64_t start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

WindowPlay::WindowPlay(const WindowOptions& options, std::optional<std::filesystem::path> record, UserSettings settings,
                       std::filesystem::path settingsFile)
    : settings_(std::move(settings)),
      settingsFile_(std::move(settingsFile)),
      window_(options) {
    if (record) recorder_ = std::make_unique<PlayRecorder>(*record);
    // Both callbacks hold `this`, so they are tied to this object's address. settings_ is declared
    // before window_ and therefore outlives it.
    window_.gameLines = [this](std::vector<std::string>& lines) { developerLines(lines); };
    window_.useSettings(settings_);
    window_.settingsChanged = [this] { settingsChanged(); };
}

// The volumes are applied before saving, so a change is heard even when the file cannot be
// written; that failure is logged and play goes on. Music and effects are each scaled by the
// master volume: 0.5 and 0.8 give 0.4.
void WindowPlay::settingsChanged() {
    if (audio_) audio_->setVolumes(settings_.masterVolume * settings_.musicVolume, settings_.masterVolume * settings_.effectsVolume);
    if (settingsFile_.empty()) return;
    try {
        settings_.save(settingsFile_);
    } catch (const UserSettingsError& e) {
        Log::error(e.what());
    }
}

WindowPlay::~WindowPlay() = default;

void WindowPlay::started(Runtime& runtime, const Scenario& scenario) {
    runtime_ = &runtime;
    frameSeconds_ = 1.0 / scenario.fps;
    audio_ = std::make_unique<AudioOutput>(runtime.content().root());
    // The player hears nothing: one line says why.
    if (!audio_->missingDevice().empty()) std::fprintf(stderr, "talon: %s; playing without sound\n", audio_->missingDevice().c_str());
    // settingsChanged skips the volumes while there is no audio output, so they are set here from
    // the current settings.
    audio_->setVolumes(settings_.masterVolume * settings_.musicVolume, settings_.masterVolume * settings_.effectsVolume);
    window_.setModelFolder(runtime.content().root() / "models");
    if (recorder_) recorder_->started(runtime, scenario);
    // Read last, so the time spent opening sound and starting the recorder does not count as the
    // game being late.
    startCounter_ = SDL_GetPerformanceCounter();
}

void WindowPlay::frameStart(Runtime& runtime, double t) {
    InputState& input = runtime.input().state();
    // Each action is a copy, because desktopAction may rewrite it. The recorder gets the rewritten
    // form, so an Escape that pressed a back button is recorded as a click on that button.
    for (InputAction a : window_.takeInput(runtime.engine(), static_cast<float>(frameSeconds_))) {
        if (!desktopAction(a)) continue;
        switch (a.kind) {
            case InputAction::Kind::Press: input.press(a.name); break;
            case InputAction::Kind::Release: input.release(a.name); break;
            case InputAction::Kind::Axis: input.setAxis(a.name, a.value); break;
            case InputAction::Kind::Touch: input.beginTouch(a.point); break;
            case InputAction::Kind::Click: clickPath(a.name); break;
            // desktopAction has already dropped a focus loss or turned it into a click; the case
            // only completes the switch.
            case InputAction::Kind::FocusLost: break;
        }
        if (recorder_) recorder_->input(a, t);
    }
}

bool WindowPlay::desktopAction(InputAction& a) {
    const bool escape = a.name == "Escape" && (a.kind == InputAction::Kind::Press || a.kind == InputAction::Kind::Release);
    // The press became a click, so the game never saw the key go down; passing on the release
    // would give it one without a press.
    if (escape && a.kind == InputAction::Kind::Release && escapeTaken_) {
        escapeTaken_ = false;
        return false;
    }
    if (escape && a.kind == InputAction::Kind::Press) {
        // Escape presses the back button on top (pause, a dialog's close); the game sees the key
        // only where there is none.
        if (const Selectable* back = BackKeyButton::topmost(false)) {
            // A click carries the object's path in `name`, which clickPath looks up again in the
            // scene.
            a = {InputAction::Kind::Click, back->object().path(), 0, {}};
            escapeTaken_ = true;
        }
        return true;
    }
    if (a.kind == InputAction::Kind::FocusLost) {
        const Selectable* pause = BackKeyButton::topmost(true);
        // With no pause button on show, focus loss reaches neither the game nor the recorder.
        if (!pause) return false;
        a = {InputAction::Kind::Click, pause->object().path(), 0, {}};
    }
    return true;
}

// Does nothing when there is no UI system or the path finds no object; frameStart records the
// action all the same.
void WindowPlay::clickPath(const std::string& path) {
    UiSystem* ui = UiSystem::current();
    SceneObject* object = runtime_ ? runtime_->engine().findPath(path) : nullptr;
    if (ui && object) ui->click(*object);
}

bool WindowPlay::frameDone(Runtime& runtime, double t) {
    if (!window_.pollEvents()) return false;
    // Runs before the choice to skip a picture, so sound advances on undrawn frames too.
    if (audio_) audio_->frame(runtime.engine(), static_cast<float>(frameSeconds_));
    double behind = wallSeconds(startCounter_) - clockOffset_ - t;
    // With 10.30 s elapsed, no offset and t at 10.00, the game is 0.30 s behind: the offset grows
    // by 0.30 and the frame counts as on time, instead of many frames rushing to catch up.
    if (behind > kGiveUpBehind) {
        clockOffset_ += behind;
        behind = 0;
    }
    // At 60 frames a second, being 0.02 s late exceeds the frame's 0.0167 s, so the picture is
    // skipped until skipped_ reaches 3.
    if (behind > frameSeconds_ && skipped_ < kMostFramesPerPicture - 1) {
        ++skipped_;
        return true;
    }
    skipped_ = 0;
    window_.draw(runtime.engine());
    window_.present();
    // Measured afresh, since drawing and presenting took time of their own. The delay is cut to
    // whole milliseconds: 0.0125 s ahead asks for 12.
    const double ahead = t - (wallSeconds(startCounter_) - clockOffset_);
    if (ahead > 0.001) SDL_Delay(static_cast<std::uint32_t>(ahead * 1000));
    return true;
}

void WindowPlay::stepRan(const ScenarioStep& step, double t) {
    if (recorder_) recorder_->step(step, t);
}

void WindowPlay::traced(std::string_view type, const nlohmann::json& fields) {
    window_.noteTrace(type, fields);
    if (audio_ && runtime_) audio_->noteTrace(type, fields, runtime_->engine());
}

void WindowPlay::screenshot(const std::filesystem::path& file) {
    if (!runtime_) throw std::runtime_error("no frame to take a screenshot of yet");
    // Drawn anew because the latest frame may have been skipped, so the picture shows the current
    // state.
    window_.draw(runtime_->engine());
    const std::vector<std::uint8_t> png = Png::encode(window_.capture());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A file that could not be opened ends here too, since writing to a failed stream leaves it
    // failed.
    if (!out) throw std::runtime_error(file.string() + ": the screenshot cannot be written");
    Log::info("Screenshot " + file.string());
}

void WindowPlay::ended(double t) {
    if (recorder_) recorder_->write(t);
}

void WindowPlay::developerLines(std::vector<std::string>& lines) const {
    if (!runtime_) return;
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "coins %d", runtime_->storage().currency().getFunds("coins"));
    lines.emplace_back(buffer);
    const QuestManager* qm = QuestManager::ins.get();
    if (!qm) return;
    // Each list is checked against its own length: quest 3 with a list of three entries, or a
    // negative quest, shows a target of 0 instead of reading outside the list.
    const auto target = [&](const std::vector<int>& list) {
        const int q = qm->currentQuest;
        return q >= 0 && q < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(q)] : 0;
    };
    std::snprintf(buffer, sizeof buffer, "quest %d: meals %d/%d  drops %d/%d  checkpoints %d/%d  kills %d/%d", qm->currentQuest,
                  GamePlay::EatCount, target(qm->EatsInLevel), GamePlay::DropCount, target(qm->DropsInLevel), GamePlay::CheckPoint,
                  target(qm->CheckPointsInLevel), qm->enemyDead, target(qm->KillsInLevel));
    lines.emplace_back(buffer);
}

}  // namespace talon
