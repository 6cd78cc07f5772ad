#pragma once

#include "platform/core/AsyncOperation.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace talon {

/// One HTTP GET started by HttpClient::get. It advances only inside HttpClient::poll, on the main
/// thread; a routine awaits it with `co_await request`.
class HttpRequest : public AsyncOperation {
public:
    /// True once the transfer succeeded or failed.
    bool isDone() const override { return done_; }
    /// Share of the body received, when the server announced its length; 1 when done. With a
    /// delivery (a headless run) it stays 0 until the request is handed over.
    float progress() const override { return done_ ? 1.0f : progress_; }

    /// True when done without a usable body: see error().
    bool failed() const { return !error_.empty(); }
    /// Why the request failed, in plain words naming the address; empty when it did not.
    std::string error() const { return error_; }
    /// The last HTTP status received; 0 for file: addresses and transfers that got no answer.
    long status() const { return status_; }
    /// The body; empty until done, and for a failed request.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    /// The body as text (bytes as they are, no decoding).
    std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }
    /// The address as it was asked for.
    const std::string& url() const { return url_; }

private:
    friend class HttpClient;

    explicit HttpRequest(std::string url) : url_(std::move(url)) {}
    void succeed(long status, std::vector<std::uint8_t> bytes);
    void fail(long status, std::string error);

    std::string url_;
    bool done_ = false;
    float progress_ = 0.0f;
    long status_ = 0;
    std::vector<std::uint8_t> bytes_;
    std::string error_;
};

}  // namespace talon
