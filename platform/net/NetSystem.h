#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Context.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"

#include <memory>
#include <string>

namespace talon {

/// The engine's HTTP client: polled at the start of every frame with the clock's unscaled time,
/// so a routine awaiting a request resumes in the routine phase of the frame it was handed over
/// in. Limits come from the settings ("/http/..."). Each request handed over is a "net" trace
/// record: `address`, `status`, `bytes`, and `error` when it failed.
class NetSystem : public EngineSystem {
public:
    /// `clock` times the requests for a delivery (see setDelivery); it must outlive the system.
    NetSystem(const Settings& settings, const Clock& clock);
    ~NetSystem() override;
    static NetSystem& current();

    HttpClient& client() { return client_; }
    /// Paces requests (a headless run's simulated latency); nullptr: real time. Not owned.
    void setDelivery(HttpDelivery* delivery) { client_.setDelivery(delivery); }
    void beginFrame() override { client_.poll(clock_.unscaledTime); }

private:
    HttpClient client_;
    const Clock& clock_;
    ContextEntry<NetSystem> published_{this};
};

/// HTTP GET for game code: `co_await Http::get(url)` in a routine, then read the request. An
/// address taken from a downloaded document keeps the default origin, which refuses `file:`.
namespace Http {
std::shared_ptr<HttpRequest> get(std::string url, AddressOrigin origin = AddressOrigin::Download);
}  // namespace Http

}  // namespace talon
