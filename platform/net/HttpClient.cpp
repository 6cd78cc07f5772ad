/*
 * Runs HTTP GETs on one libcurl multi handle and reads file: addresses itself. A request travels
 * as a Transfer through a single queue: get() checks the address, then starts the transfer, leaves
 * it waiting or ends it with an error; advance() moves it along and marks it ended; handOver()
 * passes the outcome to the HttpRequest and drops the Transfer. The started and ended flags hold
 * the progress, and the running and waiting counts are derived from them. poll() takes these steps
 * in that order, with awaitDue() before the hand-over when a delivery is installed.
 */
#include "platform/net/HttpClient.h"

#include "platform/core/Excerpt.h"
#include "platform/net/HttpUrl.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <regex>
#include <stdexcept>

namespace talon {
namespace {

// file: addresses are read by readLocalFile, never by curl, so a redirect cannot reach one.
constexpr const char* kProtocols = "http,https";

// EMFILE is the limit of this process and ENFILE that of the whole system; both get the same
// message.
bool outOfDescriptors(long osErrno) { return osErrno == EMFILE || osErrno == ENFILE; }

std::string shown(const std::string& url) { return excerpt(url, kExcerptAddressBytes); }

std::string descriptorsExhausted(const std::string& url) {
    return "cannot fetch " + shown(url) + ": the process has run out of file descriptors (too many files and sockets open)";
}

void initCurlOnce() {
    static std::once_flag once;
    // An exception leaves the flag unset, so the next client to be made tries the initialisation
    // again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("HTTP: libcurl could not be initialised");
    });
}

/// One request until it is handed over: the easy handle, what its callbacks collect, and, once
/// the transfer has ended, its outcome.
struct Transfer {
    // Shared with the caller: the transfer can finish after the caller drops the request, and the
    // caller can read it after the transfer is gone.
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    std::vector<std::uint8_t> body;
    std::size_t maxBodyBytes = 0;
    // Set by collectBody() so that describeFailure() can name the size limit instead of curl's
    // bare write error.
    bool overLimit = false;
    // curl writes its message here and holds the address of the Transfer for collectBody(), so a
    // started Transfer must not move. The queue holds pointers for that reason.
    char detail[CURL_ERROR_SIZE] = {};
    double due = 0;
    /// The prepared address; a transfer waits for a turn until `started`.
    std::string address;
    bool isFile = false;
    bool started = false;
    // Set on success and failure alike, with `error` telling them apart. An ended transfer stays
    // in the queue until handOver() finds it due.
    bool ended = false;
    long status = 0;
    std::string error;  ///< empty: succeeded

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

// curl's messages carry elapsed milliseconds ("after 3 ms"); dropped, so the same failure reads
// the same on every run.
std::string withoutTimings(const std::string& text) {
    // Turns "timed out after 3002 milliseconds with 0 bytes" into "timed out with 0 bytes". Static
    // because building a regex is costly.
    static const std::regex timing(R"( after [0-9]+ (ms|milliseconds))");
    return std::regex_replace(text, timing, "");
}

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // The body never grows past the limit, so the subtraction cannot wrap. With a limit of 1000
    // and 900 bytes held, a chunk of 100 fits and one of 101 is refused.
    if (n > transfer.maxBodyBytes - transfer.body.size()) {
        transfer.overLimit = true;
        // Makes curl end the transfer with a write error, which advance() then picks up as a
        // finished message.
        return CURL_WRITEFUNC_ERROR;
    }
    transfer.body.insert(transfer.body.end(), data, data + n);
    return n;
}

std::string describeFailure(CURLcode result, const Transfer& transfer, const HttpLimits& limits) {
    const std::string& url = transfer.request->url();
    // curl does not fill the buffer for every failure; when it is empty, the generic text for the
    // result code stands in.
    const std::string detail = withoutTimings(transfer.detail[0] ? transfer.detail : curl_easy_strerror(result));
    long osErrno = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_OS_ERRNO, &osErrno);
    // Comes before the result code, since a lack of descriptors can surface as an ordinary
    // connection failure.
    if (outOfDescriptors(osErrno)) return descriptorsExhausted(url);
    if (transfer.overLimit || result == CURLE_FILESIZE_EXCEEDED)
        return "body of " + shown(url) + " is larger than the limit of " + std::to_string(limits.maxBodyBytes) + " bytes";
    switch (result) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT: return "cannot connect to " + shown(url) + ": " + detail;
        case CURLE_OPERATION_TIMEDOUT:
            // Which limit ran out, in the limits' own words; curl's text counts milliseconds.
            if (detail.starts_with("Operation too slow"))
                return "timed out fetching " + shown(url) + ": under 1 byte/s for " + std::to_string(limits.stallSeconds) + " s";
            if (detail.starts_with("Connection timed out") || detail.starts_with("Failed to connect"))
                return "timed out fetching " + shown(url) + ": no connection within " + std::to_string(limits.connectTimeoutSeconds) + " s";
            // The two cases above are told apart by the start of curl's text; wording that matches
            // neither ends up here.
            return "timed out fetching " + shown(url) + ": no complete answer within " + std::to_string(limits.totalTimeoutSeconds) + " s";
        case CURLE_TOO_MANY_REDIRECTS: return "more than " + std::to_string(limits.maxRedirects) + " redirects from " + shown(url);
        case CURLE_UNSUPPORTED_PROTOCOL: return shown(url) + " redirected to a protocol other than http or https: " + detail;
        case CURLE_URL_MALFORMAT: return "bad URL '" + shown(url) + "': " + detail;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE: return "connection to " + shown(url) + " broke off: " + detail;
        default: return "cannot fetch " + shown(url) + ": " + detail;
    }
}

/// Reads a shipped file for a file: address into the transfer. Only a regular file is read, so a
/// FIFO or a device cannot hold the frame, and never more than the body limit.
void readLocalFile(Transfer& transfer, const HttpLimits& limits) {
    const std::string& url = transfer.request->url();
    // Set before anything can fail, so every return below leaves the transfer ended; otherwise
    // advance() would read the file again and awaitDue() would keep waiting for it.
    transfer.ended = true;
    const auto fail = [&](std::string error) { transfer.error = std::move(error); };
    const auto tooLarge = [&] {
        fail("body of " + shown(url) + " is larger than the limit of " + std::to_string(limits.maxBodyBytes) + " bytes");
    };
    std::filesystem::path path;
    try {
        path = localPathOf(transfer.address);
    } catch (const std::invalid_argument& e) {
        return fail(e.what());
    }
    // A relative address names the file it was resolved to, so a wrong base folder shows.
    const bool relative = url.size() > 5 && url[5] != '/';
    // With the folder /game, file:ads/x.xml is reported as "cannot read file:ads/x.xml
    // (/game/ads/x.xml): ..."; an absolute address goes without the bracket.
    const auto cannotRead = [&](const std::string& why) {
        fail("cannot read " + shown(url) + (relative ? " (" + path.string() + ")" : "") + ": " + why);
    };
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return cannotRead(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return cannotRead("not a regular file");
    // Saves reading a file already known to be too big. The loop below still counts, because the
    // file may grow after this.
    if (static_cast<std::uintmax_t>(info.st_size) > limits.maxBodyBytes) return tooLarge();
    // Non-blocking and checked again once open: the name may have been swapped for a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return outOfDescriptors(errno) ? fail(descriptorsExhausted(url)) : cannotRead(std::strerror(errno));
    std::string problem;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "not a regular file";
    } else {
        std::uint8_t buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n == 0) break;
            if (n < 0) {
                // A signal interrupted the read before any data came; this is no failure, so read
                // again.
                if (errno == EINTR) continue;
                problem = std::strerror(errno);
                break;
            }
            if (static_cast<std::size_t>(n) > limits.maxBodyBytes - transfer.body.size()) {
                ::close(fd);
                transfer.body.clear();
                return tooLarge();
            }
            transfer.body.insert(transfer.body.end(), buffer, buffer + n);
        }
    }
    ::close(fd);
    if (!problem.empty()) {
        // A read that fails midway must not leave part of the file behind as a body.
        transfer.body.clear();
        cannotRead(problem);
    }
}

// Starts a transfer that is not yet in the multi handle. On false, `ended` and `error` are already
// set and the transfer only needs handing over.
bool startTransfer(CURLM* multi, const HttpLimits& limits, Transfer& transfer);

}  // namespace

struct HttpClient::Transfers {
    CURLM* multi = nullptr;
    /// Every request not yet handed over, in start order.
    std::vector<std::unique_ptr<Transfer>> queue;

    // Maps a handle from curl's messages back to its transfer. Waiting and file transfers have a
    // null handle and so never match.
    Transfer* find(CURL* easy) {
        for (auto& t : queue)
            if (t->easy == easy) return t.get();
        return nullptr;
    }
    // Counted from the flags each time, so there is no separate counter to keep in step when a
    // transfer ends or fails to start.
    std::size_t running() const {
        return static_cast<std::size_t>(std::count_if(queue.begin(), queue.end(), [](const auto& t) { return t->started && !t->ended; }));
    }
    // File requests are left out: they take no turn and no place among the waiting.
    std::size_t waiting() const {
        return static_cast<std::size_t>(
            std::count_if(queue.begin(), queue.end(), [](const auto& t) { return !t->isFile && !t->started && !t->ended; }));
    }
};

HttpClient::HttpClient(HttpLimits limits) : limits_(limits), transfers_(std::make_unique<Transfers>()) {
    // libcurl's global set-up has to come before the first handle is made.
    initCurlOnce();
    transfers_->multi = curl_multi_init();
    if (!transfers_->multi) throw std::runtime_error("HTTP: libcurl could not start a transfer set");
}

// Fails whatever is still queued, including transfers that ended but were not yet due. The
// delivered listener is not called for these.
HttpClient::~HttpClient() {
    for (auto& transfer : transfers_->queue) {
        if (transfer->started && !transfer->ended) curl_multi_remove_handle(transfers_->multi, transfer->easy);
        transfer->request->fail(0, "cancelled: the HTTP client shut down before " + shown(transfer->request->url()) + " finished");
    }
    // Destroys the easy handles, already detached from the multi handle above, before the multi
    // handle itself goes; libcurl asks for that order.
    transfers_->queue.clear();
    curl_multi_cleanup(transfers_->multi);
}

std::shared_ptr<HttpRequest> HttpClient::get(std::string url, AddressOrigin origin) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url)));
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    // Asked for before the address is checked, so a refused request has its due time as well and
    // dueTime() is called in start order.
    transfer->due = delivery_ ? delivery_->dueTime(now_) : now_;
    // A request refused before any transfer is handed over like any other.
    auto refused = [&](std::string error) {
        transfer->ended = true;
        transfer->error = std::move(error);
        transfers_->queue.push_back(std::move(transfer));
        // Without a delivery the due time is now_, so the request is done before get() returns;
        // with a later due time it stays queued.
        handOver(now_);
        return request;
    };

    std::string address;
    try {
        // The error_code overload keeps an unreadable working folder from throwing here.
        std::error_code ec;
        address = prepareUrl(request->url(), fileFolder_.empty() ? std::filesystem::current_path(ec) : fileFolder_, origin);
    } catch (const std::invalid_argument& e) {
        return refused(e.what());
    }
    transfer->address = std::move(address);
    transfer->maxBodyBytes = limits_.maxBodyBytes;
    if (isFileUrl(transfer->address)) {
        // Read at the next poll, as a transfer would end there.
        transfer->isFile = true;
        transfers_->queue.push_back(std::move(transfer));
        return request;
    }
    // Turns come free in advance(), which refills them before it returns, so a new request cannot
    // overtake a waiting one. With the default limits and nothing finishing, requests 1 to 4 run,
    // 5 to 260 wait and 261 is refused.
    if (transfers_->running() >= limits_.maxRunning) {
        const std::size_t waiting = transfers_->waiting();
        if (waiting >= limits_.maxWaiting)
            return refused("cannot fetch " + shown(request->url()) + ": " + std::to_string(waiting) +
                           " downloads are already waiting, the most the game queues");
        transfers_->queue.push_back(std::move(transfer));
        return request;
    }
    // Started before it joins the queue, so a failure can go through refused(), which does the
    // queueing itself. Moving the unique_ptr afterwards leaves the Transfer at the address curl
    // was given.
    if (!startTransfer(transfers_->multi, limits_, *transfer)) return refused(transfer->error);
    transfers_->queue.push_back(std::move(transfer));
    return request;
}

namespace {

bool startTransfer(CURLM* multi, const HttpLimits& limits_, Transfer& transfer) {
    const std::string& url = transfer.request->url();
    // Set even if starting fails, so that advance() does not try this transfer a second time.
    transfer.started = true;
    transfer.easy = curl_easy_init();
    CURL* easy = transfer.easy;
    if (!easy) {
        transfer.ended = true;
        transfer.error = "cannot fetch " + shown(url) + ": libcurl could not start a transfer";
        return false;
    }
    const std::string& address = transfer.address;
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits_.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, limits_.connectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, limits_.totalTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Together with the limit of 1 byte/s above, aborts a transfer that stays slower than that for
    // stallSeconds.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits_.stallSeconds);
    // Refuses an announced oversize body before any of it arrives; the write callback catches
    // the rest (chunked or compressed bodies).
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Talon");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.detail);

    // On failure the easy handle belongs to no multi handle, and ~Transfer() cleans it up.
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        transfer.ended = true;
        transfer.error = "cannot fetch " + shown(url) + ": libcurl refused the transfer";
        return false;
    }
    return true;
}

}  // namespace

// Reuses the last simulated time, which stays 0 if poll(double) is never called; due times taken
// from it are then met at once.
void HttpClient::poll() { poll(now_); }

void HttpClient::poll(double now) {
    // Stored even when the queue is empty, because get() times later requests from it.
    now_ = now;
    if (transfers_->queue.empty()) return;
    advance();
    if (delivery_) awaitDue(now);
    handOver(now);
}

void HttpClient::advance() {
    for (auto& transfer : transfers_->queue)
        if (transfer->isFile && !transfer->ended) readLocalFile(*transfer, limits_);

    int stillRunning = 0;
    // Does the socket work that is possible now for all running transfers and returns without
    // waiting; collectBody() is called from inside it.
    curl_multi_perform(transfers_->multi, &stillRunning);

    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(transfers_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* found = transfers_->find(message->easy_handle);
        if (!found || found->ended) continue;
        Transfer& transfer = *found;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &transfer.status);
        // Copied out first: the message is no longer valid once its handle is removed from the
        // multi handle.
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(transfers_->multi, transfer.easy);
        transfer.ended = true;
        // An answer such as 404 is a success to curl, so statuses from 400 up are turned into
        // failures separately.
        if (result != CURLE_OK || transfer.overLimit)
            transfer.error = describeFailure(result, transfer, limits_);
        else if (transfer.status >= 400)
            transfer.error = "HTTP " + std::to_string(transfer.status) + " from " + shown(transfer.request->url());
    }

    // Waiting requests take the freed turns, in start order.
    bool startedMore = false;
    for (auto& transfer : transfers_->queue) {
        if (transfer->isFile || transfer->started || transfer->ended) continue;
        // Counted again for each candidate, because a transfer that fails to start leaves its turn
        // to the next one.
        if (transfers_->running() >= limits_.maxRunning) break;
        startedMore |= startTransfer(transfers_->multi, limits_, *transfer);
    }
    // Gives the new transfers their first step in this poll instead of a frame later.
    if (startedMore) curl_multi_perform(transfers_->multi, &stillRunning);

    // Bytes arrive in wall time; a paced run must not see them before the hand-over.
    if (delivery_) return;
    for (auto& transfer : transfers_->queue) {
        if (!transfer->started || transfer->ended) continue;
        curl_off_t received = 0;
        // curl reports -1 for an unannounced length, and progress then keeps its value. With 512
        // of 2048 bytes received it becomes 0.25.
        curl_off_t expected = -1;
        curl_easy_getinfo(transfer->easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
        curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        if (expected > 0)
            transfer->request->progress_ =
                static_cast<float>(std::min<double>(1.0, static_cast<double>(received) / static_cast<double>(expected)));
    }
}

void HttpClient::awaitDue(double now) {
    // Waiting transfers count too; advance() starts them as turns come free, so they also end
    // within this loop.
    auto pending = [&] {
        return std::any_of(transfers_->queue.begin(), transfers_->queue.end(), [&](const auto& t) { return !t->ended && t->due <= now; });
    };
    // curl's own limits (connect, total, stall) end every transfer, so this wait is bounded.
    while (pending()) {
        // Sleeps until a socket is active or 100 ms have passed, so the loop does not spin.
        curl_multi_poll(transfers_->multi, nullptr, 0, 100, nullptr);
        advance();
    }
}

void HttpClient::handOver(double now) {
    std::vector<std::shared_ptr<HttpRequest>> handed;
    auto& queue = transfers_->queue;
    for (auto it = queue.begin(); it != queue.end();) {
        Transfer& transfer = **it;
        // Being ended is not enough: a transfer due at 2.0 stays queued at 1.9 and goes out in the
        // first poll at 2.0 or later.
        if (!transfer.ended || transfer.due > now) {
            ++it;
            continue;
        }
        if (transfer.error.empty())
            transfer.request->succeed(transfer.status, std::move(transfer.body));
        else
            transfer.request->fail(transfer.status, transfer.error);
        // Keeps the request alive for the listener, since erasing the queue entry destroys the
        // Transfer and its reference.
        handed.push_back(transfer.request);
        it = queue.erase(it);
    }
    // After the queue is settled: a listener may start requests of its own.
    if (delivered_)
        for (const auto& request : handed) delivered_(*request);
}

std::size_t HttpClient::activeCount() const { return transfers_->queue.size(); }

std::size_t HttpClient::runningCount() const { return transfers_->running(); }

}  // namespace talon
