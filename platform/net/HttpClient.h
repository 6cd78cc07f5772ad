#pragma once

#include "platform/net/HttpLimits.h"
#include "platform/net/HttpRequest.h"

#include <cstddef>
#include <memory>
#include <string>

namespace talon {

/// HTTP GET for game code and services, on libcurl's multi interface: transfers advance only in
/// poll(), which never blocks, so downloads cost a frame no more than a few socket reads.
/// Addresses may be http:, https: or file: (`file:content/ads/x.xml`, relative to the working
/// folder, or `file:///abs/path`); redirects go only to those. Main thread only.
class HttpClient {
public:
    explicit HttpClient(HttpLimits limits = {});
    /// Ends unfinished requests as failed ("cancelled").
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET of `url`. The request is returned at once; it advances in poll(). A bad or
    /// refused address gives a request that is already done and failed.
    std::shared_ptr<HttpRequest> get(std::string url);

    /// Advances every transfer as far as it can go without waiting, and finishes those that are
    /// done. The runtime calls it once per frame.
    void poll();

    /// Requests started and not yet done.
    std::size_t activeCount() const;

    const HttpLimits& limits() const { return limits_; }

private:
    struct Transfers;

    HttpLimits limits_;
    std::unique_ptr<Transfers> transfers_;
};

}  // namespace talon
