/*
 * Ties the HTTP client to the running engine: settings become its limits, requests handed over
 * become trace records, and Http::get reaches it through the current context. The listener is
 * installed in the constructor, before any caller can start a request.
 */
#include "platform/net/NetSystem.h"

#include "platform/core/Json.h"
#include "platform/core/Trace.h"

#include <stdexcept>

namespace talon {
namespace {

HttpLimits limitsFrom(const Settings& s) {
    // maxRedirects is not read from the settings and keeps its default of 3.
    HttpLimits l;
    l.connectTimeoutSeconds = s.get<long>("/http/connect_timeout_s");
    l.totalTimeoutSeconds = s.get<long>("/http/total_timeout_s");
    l.stallSeconds = s.get<long>("/http/stall_s");
    l.maxBodyBytes = s.get<std::size_t>("/http/max_body_bytes");
    l.maxRunning = s.get<std::size_t>("/http/max_running");
    l.maxWaiting = s.get<std::size_t>("/http/max_waiting");
    return l;
}

}  // namespace

NetSystem::NetSystem(const Settings& settings, const Clock& clock) : client_(limitsFrom(settings)), clock_(clock) {
    client_.setDeliveredListener([](const HttpRequest& request) {
        // The size is taken from the stored body, so a failed request records 0 bytes: fail()
        // clears it.
        nlohmann::json fields = {{"address", request.url()}, {"status", request.status()}, {"bytes", request.bytes().size()}};
        if (request.failed()) fields["error"] = request.error();
        Trace::record("net", fields);
    });
}

NetSystem::~NetSystem() = default;

NetSystem& NetSystem::current() { return Context::current().require<NetSystem>("no network system is running"); }

std::shared_ptr<HttpRequest> Http::get(std::string url, AddressOrigin origin) {
    return NetSystem::current().client().get(std::move(url), origin);
}

}  // namespace talon
