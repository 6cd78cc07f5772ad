#pragma once

#include "platform/core/CurrentInstance.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpClient.h"

#include <memory>
#include <string>

namespace talon {

/// The engine's HTTP client: polled at the start of every frame, so a routine awaiting a request
/// resumes in the routine phase of the frame it finished in. Limits come from the settings
/// ("/http/...").
class NetSystem : public EngineSystem {
public:
    explicit NetSystem(const Settings& settings);
    ~NetSystem() override;
    static NetSystem& current();

    HttpClient& client() { return client_; }
    void beginFrame() override { client_.poll(); }

private:
    HttpClient client_;
    CurrentInstance<NetSystem> published_{this};
};

/// HTTP GET for game code: `co_await Http::get(url)` in a routine, then read the request. An
/// address taken from a downloaded document keeps the default origin, which refuses `file:`.
namespace Http {
std::shared_ptr<HttpRequest> get(std::string url, AddressOrigin origin = AddressOrigin::Download);
}  // namespace Http

}  // namespace talon
