#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace talon {

class SandboxAdWorld;

/// One ad of a sandbox network, bound to a unit: it loads after the network's delay with the
/// network's fill, and, when it is a full-screen kind, covers the game while it is on screen and
/// closes after the network's show time, watched to the end or skipped as configured. Banners
/// appear once loaded and stay until hidden or destroyed. Every call and callback is an "ad"
/// trace record; callbacks reach the game at the start of a frame.
class SandboxAdSlot : public std::enable_shared_from_this<SandboxAdSlot> {
public:
    enum class State { Idle, Loading, Loaded, Showing, Destroyed };
    /// The callbacks of the SDK object that owns the slot; each may be empty.
    struct Events {
        std::function<void()> loaded;
        std::function<void(const std::string& message)> failed;
        std::function<void()> opened;
        std::function<void()> rewarded;
        /// The ad left the screen; `finished`: watched to the end (always, but for a skipped
        /// rewarded video).
        std::function<void(bool finished)> closed;
    };

    /// `kind` is "interstitial", "rewarded", "banner" or "video"; creating a slot is its "init"
    /// unless the network's own initialisation stands for it (`recordInit` false).
    static std::shared_ptr<SandboxAdSlot> create(std::weak_ptr<SandboxAdWorld> world, std::string network, std::string kind, std::string unit,
                                                 bool recordInit = true);
    /// A new slot with the SDK object `Ad` built over it and set as its owner.
    template <class Ad>
    static std::shared_ptr<Ad> createOwned(std::weak_ptr<SandboxAdWorld> world, std::string network, std::string kind, std::string unit) {
        auto slot = create(std::move(world), std::move(network), std::move(kind), std::move(unit));
        auto ad = std::make_shared<Ad>(slot);
        slot->setOwner(ad);
        return ad;
    }

    Events events;

    /// The SDK object the game holds for this ad. While the ad is loading or on screen the
    /// network keeps it alive, as a real SDK does, so that its callbacks still arrive after the
    /// game has let go of it (a rewarded video replaced by the next one while it plays).
    void setOwner(std::weak_ptr<void> owner) { owner_ = std::move(owner); }

    /// Requests an ad; a request without a unit never fills.
    void load();
    bool isLoaded() const { return state_ == State::Loaded; }
    /// Puts the loaded ad on screen; false (and a "failed" record) when nothing is loaded or
    /// another full-screen ad is on screen.
    bool show();
    /// Takes a banner off the screen.
    void hide();
    /// Releases the ad: no callback follows; an ad on screen stays there until it closes.
    void destroy();

    State state() const { return state_; }
    /// A banner on the screen, or a full-screen ad showing.
    bool onScreen() const;
    const std::string& network() const { return network_; }
    const std::string& kind() const { return kind_; }
    const std::string& unit() const { return unit_; }

private:
    SandboxAdSlot(std::weak_ptr<SandboxAdWorld> world, std::string network, std::string kind, std::string unit);
    bool fullScreen() const { return kind_ != "banner"; }
    void record(const char* action) const;
    /// Queues a callback for the next game frame; dropped if the slot is destroyed by then.
    /// `keep` holds the owner until the callback has run.
    void deliver(std::function<void(SandboxAdSlot&)> callback, std::shared_ptr<void> keep = {});
    void close(bool finished, std::shared_ptr<void> keep);

    std::weak_ptr<SandboxAdWorld> world_;
    std::weak_ptr<void> owner_;
    std::string network_, kind_, unit_;
    State state_ = State::Idle;
    std::uint64_t request_ = 0;
    bool bannerVisible_ = false;
};

}  // namespace talon
