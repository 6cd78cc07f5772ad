#include "platform/net/HttpClient.h"

#include "platform/net/HttpUrl.h"

#include <curl/curl.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>

namespace talon {
namespace {

constexpr const char* kProtocols = "http,https,file";

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("HTTP: libcurl could not be initialised");
    });
}

/// One running transfer: the easy handle and what its callbacks collect.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    std::vector<std::uint8_t> body;
    std::size_t maxBodyBytes = 0;
    bool overLimit = false;
    char detail[CURL_ERROR_SIZE] = {};

    ~Transfer() { curl_easy_cleanup(easy); }
};

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (n > transfer.maxBodyBytes - transfer.body.size()) {
        transfer.overLimit = true;
        return CURL_WRITEFUNC_ERROR;
    }
    transfer.body.insert(transfer.body.end(), data, data + n);
    return n;
}

std::string describeFailure(CURLcode result, const Transfer& transfer, const HttpLimits& limits) {
    const std::string& url = transfer.request->url();
    const std::string detail = transfer.detail[0] ? transfer.detail : curl_easy_strerror(result);
    if (transfer.overLimit || result == CURLE_FILESIZE_EXCEEDED)
        return "body of " + url + " is larger than the limit of " +
               std::to_string(limits.maxBodyBytes) + " bytes";
    switch (result) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return "cannot connect to " + url + ": " + detail;
        case CURLE_OPERATION_TIMEDOUT:
            return "timed out fetching " + url + ": " + detail;
        case CURLE_TOO_MANY_REDIRECTS:
            return "more than " + std::to_string(limits.maxRedirects) + " redirects from " + url;
        case CURLE_UNSUPPORTED_PROTOCOL:
            return url + " redirected to a protocol other than http, https or file: " + detail;
        case CURLE_URL_MALFORMAT:
            return "bad URL '" + url + "': " + detail;
        case CURLE_FILE_COULDNT_READ_FILE:
            return "cannot read " + url + ": " + detail;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
            return "connection to " + url + " broke off: " + detail;
        default:
            return "cannot fetch " + url + ": " + detail;
    }
}

}  // namespace

struct HttpClient::Transfers {
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> running;
};

HttpClient::HttpClient(HttpLimits limits)
    : limits_(limits), transfers_(std::make_unique<Transfers>()) {
    initCurlOnce();
    transfers_->multi = curl_multi_init();
    if (!transfers_->multi)
        throw std::runtime_error("HTTP: libcurl could not start a transfer set");
}

HttpClient::~HttpClient() {
    for (auto& [easy, transfer] : transfers_->running) {
        curl_multi_remove_handle(transfers_->multi, easy);
        transfer->request->fail(0, "cancelled: the HTTP client shut down before " +
                                       transfer->request->url() + " finished");
    }
    transfers_->running.clear();
    curl_multi_cleanup(transfers_->multi);
}

std::shared_ptr<HttpRequest> HttpClient::get(std::string url) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url)));
    std::string address;
    try {
        std::error_code ec;
        address = prepareUrl(request->url(), std::filesystem::current_path(ec));
    } catch (const std::invalid_argument& e) {
        request->fail(0, e.what());
        return request;
    }

    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->maxBodyBytes = limits_.maxBodyBytes;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (!easy) {
        request->fail(0, "cannot fetch " + request->url() + ": libcurl could not start a transfer");
        return request;
    }
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits_.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, limits_.connectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, limits_.totalTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits_.stallSeconds);
    // Refuses an announced oversize body before any of it arrives; the write callback catches
    // the rest (chunked or compressed bodies).
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(limits_.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Talon");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->detail);

    if (curl_multi_add_handle(transfers_->multi, easy) != CURLM_OK) {
        request->fail(0, "cannot fetch " + request->url() + ": libcurl refused the transfer");
        return request;
    }
    transfers_->running.emplace(easy, std::move(transfer));
    return request;
}

void HttpClient::poll() {
    if (transfers_->running.empty()) return;
    int stillRunning = 0;
    curl_multi_perform(transfers_->multi, &stillRunning);

    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(transfers_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        const auto it = transfers_->running.find(message->easy_handle);
        if (it == transfers_->running.end()) continue;
        Transfer& transfer = *it->second;
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(transfers_->multi, transfer.easy);

        if (result != CURLE_OK || transfer.overLimit)
            transfer.request->fail(status, describeFailure(result, transfer, limits_));
        else if (status >= 400)
            transfer.request->fail(
                status, "HTTP " + std::to_string(status) + " from " + transfer.request->url());
        else
            transfer.request->succeed(status, std::move(transfer.body));
        transfers_->running.erase(it);
    }

    for (auto& [easy, transfer] : transfers_->running) {
        curl_off_t received = 0;
        curl_off_t expected = -1;
        curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        if (expected > 0)
            transfer->request->progress_ = static_cast<float>(std::min<double>(
                1.0, static_cast<double>(received) / static_cast<double>(expected)));
    }
}

std::size_t HttpClient::activeCount() const { return transfers_->running.size(); }

}  // namespace talon
