#include "platform/net/HttpClient.h"

#include "platform/net/HttpUrl.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <functional>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>

namespace talon {
namespace {

// file: addresses are read by readLocalFile, never by curl, so a redirect cannot reach one.
constexpr const char* kProtocols = "http,https";

bool outOfDescriptors(long osErrno) { return osErrno == EMFILE || osErrno == ENFILE; }

std::string descriptorsExhausted(const std::string& url) {
    return "cannot fetch " + url +
           ": the process has run out of file descriptors (too many files and sockets open)";
}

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
    long osErrno = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_OS_ERRNO, &osErrno);
    if (outOfDescriptors(osErrno)) return descriptorsExhausted(url);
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
            return url + " redirected to a protocol other than http or https: " + detail;
        case CURLE_URL_MALFORMAT:
            return "bad URL '" + url + "': " + detail;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
            return "connection to " + url + " broke off: " + detail;
        default:
            return "cannot fetch " + url + ": " + detail;
    }
}

/// Reads a shipped file for a file: address. Only a regular file is read, so a FIFO or a device
/// cannot hold the frame, and never more than the body limit.
void readLocalFile(HttpRequest& request, const std::string& address, const HttpLimits& limits,
                   const std::function<void(std::vector<std::uint8_t>)>& succeed,
                   const std::function<void(std::string)>& fail) {
    const std::string& url = request.url();
    std::filesystem::path path;
    try {
        path = localPathOf(address);
    } catch (const std::invalid_argument& e) {
        return fail(e.what());
    }
    const auto cannotRead = [&](const std::string& why) { fail("cannot read " + url + ": " + why); };
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return cannotRead(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return cannotRead("not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > limits.maxBodyBytes)
        return fail("body of " + url + " is larger than the limit of " +
                    std::to_string(limits.maxBodyBytes) + " bytes");
    // Non-blocking and checked again once open: the name may have been swapped for a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return outOfDescriptors(errno) ? fail(descriptorsExhausted(url))
                                       : cannotRead(std::strerror(errno));
    std::vector<std::uint8_t> body;
    std::string problem;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "not a regular file";
    } else {
        std::uint8_t buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                problem = std::strerror(errno);
                break;
            }
            if (static_cast<std::size_t>(n) > limits.maxBodyBytes - body.size()) {
                ::close(fd);
                return fail("body of " + url + " is larger than the limit of " +
                            std::to_string(limits.maxBodyBytes) + " bytes");
            }
            body.insert(body.end(), buffer, buffer + n);
        }
    }
    ::close(fd);
    if (!problem.empty()) return cannotRead(problem);
    succeed(std::move(body));
}

/// A request that has its address and waits for a turn (or, for a file, for the next poll).
struct Waiting {
    std::shared_ptr<HttpRequest> request;
    std::string address;
};

}  // namespace

struct HttpClient::Transfers {
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    std::deque<Waiting> waiting;
    std::vector<Waiting> files;
};

HttpClient::HttpClient(HttpLimits limits)
    : limits_(limits), transfers_(std::make_unique<Transfers>()) {
    initCurlOnce();
    transfers_->multi = curl_multi_init();
    if (!transfers_->multi)
        throw std::runtime_error("HTTP: libcurl could not start a transfer set");
}

HttpClient::~HttpClient() {
    const auto cancel = [](HttpRequest& request) {
        request.fail(0, "cancelled: the HTTP client shut down before " + request.url() + " finished");
    };
    for (auto& [easy, transfer] : transfers_->running) {
        curl_multi_remove_handle(transfers_->multi, easy);
        cancel(*transfer->request);
    }
    for (auto& w : transfers_->waiting) cancel(*w.request);
    for (auto& w : transfers_->files) cancel(*w.request);
    transfers_->running.clear();
    curl_multi_cleanup(transfers_->multi);
}

std::shared_ptr<HttpRequest> HttpClient::get(std::string url, AddressOrigin origin) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url)));
    std::string address;
    try {
        std::error_code ec;
        address = prepareUrl(request->url(), std::filesystem::current_path(ec), origin);
    } catch (const std::invalid_argument& e) {
        request->fail(0, e.what());
        return request;
    }
    if (isFileUrl(address)) {
        transfers_->files.push_back({request, std::move(address)});
        return request;
    }
    if (transfers_->running.size() < limits_.maxRunning) {
        start(request, address);
    } else if (transfers_->waiting.size() < limits_.maxWaiting) {
        transfers_->waiting.push_back({request, std::move(address)});
    } else {
        request->fail(0, "cannot fetch " + request->url() + ": " +
                             std::to_string(transfers_->waiting.size()) +
                             " downloads are already waiting, the most the game queues");
    }
    return request;
}

void HttpClient::start(const std::shared_ptr<HttpRequest>& request, const std::string& address) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->maxBodyBytes = limits_.maxBodyBytes;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (!easy) {
        request->fail(0, "cannot fetch " + request->url() + ": libcurl could not start a transfer");
        return;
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
        return;
    }
    transfers_->running.emplace(easy, std::move(transfer));
}

void HttpClient::poll() {
    std::vector<Waiting> files = std::move(transfers_->files);
    transfers_->files.clear();
    for (Waiting& file : files) {
        HttpRequest& request = *file.request;
        readLocalFile(
            request, file.address, limits_,
            [&](std::vector<std::uint8_t> body) { request.succeed(0, std::move(body)); },
            [&](std::string error) { request.fail(0, std::move(error)); });
    }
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
    while (!transfers_->waiting.empty() && transfers_->running.size() < limits_.maxRunning) {
        Waiting next = std::move(transfers_->waiting.front());
        transfers_->waiting.pop_front();
        start(next.request, next.address);
    }
    if (!transfers_->running.empty()) curl_multi_perform(transfers_->multi, &stillRunning);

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

std::size_t HttpClient::activeCount() const {
    return transfers_->running.size() + transfers_->waiting.size() + transfers_->files.size();
}

std::size_t HttpClient::runningCount() const { return transfers_->running.size(); }

}  // namespace talon
