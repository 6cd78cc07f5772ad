#pragma once

#include "platform/net/HttpDelivery.h"
#include "platform/net/HttpLimits.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpUrl.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace talon {

/// HTTP GET for game code and services, on libcurl's multi interface: transfers advance only in
/// poll(), which never blocks, so downloads cost a frame no more than a few socket reads. At most
/// `maxRunning` transfers run at once; the rest wait in order, up to `maxWaiting`.
/// Addresses may be http: or https:, and file: when the address comes from the settings
/// (`file:ads/x.xml`, relative to the file folder, or `file:///abs/path`): a file is
/// read in poll(), only when it is a regular file within the body limit. Redirects go only to
/// http and https. Main thread only.
///
/// Every request, refused addresses included, is handed over (marked done) in poll(): as soon as
/// it ends, or, with an HttpDelivery installed, at its due time. A transfer that ends earlier is
/// held until then; one still running then is waited for in wall time, bounded only by its
/// limits, so a slow server never turns into a failure because the game runs fast.
class HttpClient {
public:
    explicit HttpClient(HttpLimits limits = {});
    /// Ends unfinished requests as failed ("cancelled").
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET of `url`. The request is returned at once; it advances in poll(). A bad or
    /// refused address (a `file:` one from a download among them), or one more request than the
    /// queue holds, gives a failed request, handed over at once without a delivery and at its
    /// due time with one.
    std::shared_ptr<HttpRequest> get(std::string url, AddressOrigin origin = AddressOrigin::Download);

    /// Advances every transfer as far as it can go without waiting, and hands over those that
    /// are done (and due). The runtime calls it once per frame.
    void poll();
    /// poll() at simulated time `now` (seconds): requests started until the next poll are timed
    /// from it, and those due by it are handed over, waiting for any still running.
    void poll(double now);

    /// Paces the requests started from now on; nullptr hands them over as soon as they end.
    /// Not owned: it must outlive the client or be replaced first.
    void setDelivery(HttpDelivery* delivery) { delivery_ = delivery; }
    /// Called with each request as it is handed over, in the order the requests started.
    void setDeliveredListener(std::function<void(const HttpRequest&)> listener) { delivered_ = std::move(listener); }
    /// The folder relative `file:` addresses are read from; empty (the default): the working
    /// folder at the time of each get().
    void setFileFolder(std::filesystem::path folder) { fileFolder_ = std::move(folder); }

    /// Requests started and not yet handed over, waiting ones included.
    std::size_t activeCount() const;
    /// Transfers running now (at most `maxRunning`).
    std::size_t runningCount() const;

    const HttpLimits& limits() const { return limits_; }

private:
    struct Transfers;

    /// Advances the transfers without waiting and notes those that ended.
    void advance();
    /// Blocks until every transfer due by `now` has ended.
    void awaitDue(double now);
    /// Hands over, in start order, the ended transfers that are due by `now`.
    void handOver(double now);

    HttpLimits limits_;
    std::unique_ptr<Transfers> transfers_;
    HttpDelivery* delivery_ = nullptr;
    std::function<void(const HttpRequest&)> delivered_;
    std::filesystem::path fileFolder_;
    double now_ = 0;
};

}  // namespace talon
