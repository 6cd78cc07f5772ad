#pragma once

#include "platform/core/Clock.h"
#include "platform/core/EngineSystem.h"
#include "platform/runtime/GameCover.h"
#include "platform/sandbox/ads/SandboxNetworkBehaviour.h"

#include <array>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace talon {

/// What the sandbox ad networks share: their behaviours, their clock (unscaled seconds, running
/// also while an ad covers the game), the queue of what is due, the trace of their calls and
/// callbacks, and the cover a full-screen ad puts over the game.
///
/// Callbacks to the game run at the start of a game frame, on the main thread, in the order they
/// fell due. While a full-screen ad is on screen the game's frames are held (see GameCover), and
/// only the ad's own closing runs; the callbacks it causes follow in the next game frame.
class SandboxAdWorld : public EngineSystem, public GameCover {
public:
    /// The network names of the settings and of the trace.
    static constexpr std::array<std::string_view, 4> networkNames = {"admob", "facebook", "unityads", "applovin"};

    /// `settings` is the "ads_sandbox" object; `where` names it in errors. Throws ContentError.
    SandboxAdWorld(const nlohmann::json& settings, const std::string& where, const Clock& clock);

    /// A scenario's "ads" step: {NETWORK: {KEY: VALUE, ...}, ...}, from now on. Throws
    /// ContentError naming `where`; on error nothing has changed.
    void applyChange(const nlohmann::json& change, const std::string& where);
    /// Checks a change as applyChange would, against no world: the reader of a scenario refuses
    /// a bad "ads" step before the run starts.
    static void checkChange(const nlohmann::json& change, const std::string& where);

    const SandboxNetworkBehaviour& behaviour(std::string_view network) const;
    /// Whether the next load request of `network` fills.
    bool nextFill(std::string_view network);

    /// Unscaled seconds since the sandbox started.
    double now() const { return now_; }
    /// Runs `action` once `delay` seconds have passed, at the start of a game frame; with
    /// `whileCovered` also in a held frame (only for the end of the cover itself).
    void after(double delay, std::function<void()> action, bool whileCovered = false);

    /// Writes an "ad" trace record.
    static void record(std::string_view network, std::string_view kind, std::string_view action, std::string_view unit);

    /// A full-screen ad went on screen: the game is covered until `uncover`.
    void cover() { covered_ = true; }
    void uncover() { covered_ = false; }
    bool covering() const override { return covered_; }
    void coveredFrame(float unscaledDt) override;
    void beginFrame() override;

    /// Advances the clock and runs what is due; `covered`: only what runs while covered.
    void advance(double seconds, bool covered);

private:
    struct Due {
        double at;
        std::uint64_t order;
        bool whileCovered;
        std::function<void()> action;
    };
    std::size_t indexOf(std::string_view network) const;
    /// Applies `change` to `behaviours`; throws ContentError, part way through, for a bad one.
    static void changeInto(std::array<SandboxNetworkBehaviour, 4>& behaviours, const nlohmann::json& change, const std::string& where);

    const Clock& clock_;
    std::array<SandboxNetworkBehaviour, 4> behaviours_;
    std::vector<Due> due_;
    std::uint64_t nextOrder_ = 0;
    double now_ = 0;
    bool covered_ = false;
};

}  // namespace talon
