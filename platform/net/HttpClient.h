#pragma once

#include "platform/net/HttpLimits.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpUrl.h"

#include <cstddef>
#include <memory>
#include <string>

namespace talon {

/// HTTP GET for game code and services, on libcurl's multi interface: transfers advance only in
/// poll(), which never blocks, so downloads cost a frame no more than a few socket reads. At most
/// `maxRunning` transfers run at once; the rest wait in order, up to `maxWaiting`.
/// Addresses may be http: or https:, and file: when the address comes from the settings
/// (`file:content/ads/x.xml`, relative to the working folder, or `file:///abs/path`): a file is
/// read in poll(), only when it is a regular file within the body limit. Redirects go only to
/// http and https. Main thread only.
class HttpClient {
public:
    explicit HttpClient(HttpLimits limits = {});
    /// Ends unfinished requests as failed ("cancelled").
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET of `url`. The request is returned at once; it advances in poll(). A bad or
    /// refused address (a `file:` one from a download among them), or one more request than the
    /// queue holds, gives a request that is already done and failed.
    std::shared_ptr<HttpRequest> get(std::string url, AddressOrigin origin = AddressOrigin::Download);

    /// Advances every transfer as far as it can go without waiting, and finishes those that are
    /// done. The runtime calls it once per frame.
    void poll();

    /// Requests started and not yet done, waiting ones included.
    std::size_t activeCount() const;
    /// Transfers running now (at most `maxRunning`).
    std::size_t runningCount() const;

    const HttpLimits& limits() const { return limits_; }

private:
    struct Transfers;
    void start(const std::shared_ptr<HttpRequest>& request, const std::string& address);

    HttpLimits limits_;
    std::unique_ptr<Transfers> transfers_;
};

}  // namespace talon
