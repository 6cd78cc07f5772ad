/*
 * Drives HttpClient against a small server on the loopback address, and against files in a
 * temporary folder. A test calls get(), which returns a shared request, and then poll() on its own
 * thread until the request is done; results and error texts are read from the request. Some tests
 * also set a delivery, which makes the time passed to poll() decide when a result is shown, apart
 * from the wall time the transfer takes. Error messages are compared as text, so their wording is
 * part of what is fixed here.
 */
#include "platform/net/HttpClient.h"
#include "platform/net/SimulatedLatency.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

namespace talon {
namespace {

using ::testing::HasSubstr;

// Polls as the frame loop would, with a bound so that a broken client fails instead of hanging.
void pollUntilDone(HttpClient& client, const HttpRequest& request) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!request.isDone() && std::chrono::steady_clock::now() < giveUp) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A fatal assertion leaves only this helper. The calling test goes on, so its own checks on an
    // unfinished request fail as well.
    ASSERT_TRUE(request.isDone()) << request.url() << " never finished";
}

// A loopback port with nothing listening on it.
int closedPort() {
    // The port is left at zero, which lets the system choose a free one; getsockname then tells
    // which. Closing the socket leaves that port without a listener, so a connection to it is
    // refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) throw std::runtime_error("no loopback port to take");
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Each test gets its own server on its own port. The handlers run on threads of the server, not on
// the test's thread, so what they share with a test is either atomic or guarded by `mutex`.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        // Announced length, sent as is.
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "application/octet-stream");
        });
        // No announced length: only counting the received bytes can stop it.
        server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // The provider is called again and again, with `offset` counting the bytes sent so
            // far. It writes 1000 bytes each time and ends after the call at offset 9000, so the
            // body is 10000 bytes.
            res.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
                const std::string chunk(1000, 'y');
                sink.write(chunk.data(), chunk.size());
                if (offset >= 9000) sink.done();
                return true;
            });
        });
        // Counts down through its own address: /redirect/3 goes to 2, 1 and 0, which makes three
        // redirects before "arrived".
        server.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1]);
            if (left == 0)
                res.set_content("arrived", "text/plain");
            else
                res.set_redirect("/redirect/" + std::to_string(left - 1));
        });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Longer than the 0.1 s of simulated time after which one test expects the answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("slow", "text/plain");
        });
        server.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/file"); });
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        // Holds each answer a moment and counts how many are held at once.
        server.Get(R"(/slow/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            const int now = ++concurrent;
            int seen = maxConcurrent.load();
            // Raises the maximum without a lock. A failed exchange reloads `seen`, and the loop
            // ends once the stored maximum is at least `now`, so a smaller count never replaces a
            // larger one.
            while (now > seen && !maxConcurrent.compare_exchange_weak(seen, now)) {}
            // Without the pause the answers could be over too quickly for transfers to overlap,
            // and `maxConcurrent` would prove little.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            --concurrent;
            res.set_content(req.matches[1].str(), "text/plain");
        });
        // Sends one byte, then nothing until the test ends.
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                sink.write("a", 1);
                std::unique_lock lock(mutex);
                // The predicate covers a `done` that was set before the wait began, and wakeups
                // without cause. The 30 s bound frees the server's thread even if nobody signals.
                released.wait_for(lock, std::chrono::seconds(30), [this] { return done; });
                sink.done();
                return true;
            });
        });
        // Binding happens before the thread starts, so `port` is known to the test as soon as
        // SetUp returns.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() is lost on a server that has not started listening yet.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // The order matters. A /stall handler may still be waiting, so it is released before the
    // server is stopped; otherwise the join could last until that handler's 30 s run out. `done`
    // is set under the lock so that a handler between its check and its wait cannot miss the
    // signal.
    void TearDown() override {
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        released.notify_all();
        server.stop();
        thread.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // The client lives only for this call. The request is shared, so its result can still be read
    // after the client is gone.
    std::shared_ptr<HttpRequest> fetch(const std::string& address, HttpLimits limits = {}) {
        HttpClient client(limits);
        auto request = client.get(address);
        pollUntilDone(client, *request);
        return request;
    }

    httplib::Server server;
    std::atomic<int> concurrent{0};
    std::atomic<int> maxConcurrent{0};
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    bool done = false;
};

TEST_F(HttpClientTest, GetReturnsBodyAndStatus) {
    HttpClient client;
    auto request = client.get(url("/hello"));
    EXPECT_FALSE(request->isDone()) << "nothing happens before poll";
    // A request counts as active from get() on, before any poll has moved it.
    EXPECT_EQ(client.activeCount(), 1u);
    pollUntilDone(client, *request);

    EXPECT_FALSE(request->failed()) << request->error();
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->text(), "hello");
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(HttpClientTest, SeveralRequestsRunTogether) {
    HttpClient client;
    auto a = client.get(url("/hello"));
    auto b = client.get(url("/redirect/2"));
    auto c = client.get(url("/missing"));
    // Polling for one request moves the others too, since they share the client. The later calls
    // may find their request already done.
    pollUntilDone(client, *a);
    pollUntilDone(client, *b);
    pollUntilDone(client, *c);
    EXPECT_EQ(a->text(), "hello");
    EXPECT_EQ(b->text(), "arrived");
    EXPECT_TRUE(c->failed());
}

// Three redirects are the most that the default limits allow; /redirect/4 is among the failures in
// the next test.
TEST_F(HttpClientTest, RedirectsUpToTheLimitAreFollowed) {
    auto request = fetch(url("/redirect/3"));
    EXPECT_FALSE(request->failed()) << request->error();
    EXPECT_EQ(request->text(), "arrived");
}

TEST_F(HttpClientTest, FailuresSayWhatWentWrong) {
    HttpLimits small;
    // Lies below both the 5000 bytes of /big and the 10000 of /big-chunked. The first announces
    // its length, the second is only found out while it arrives.
    small.maxBodyBytes = 1000;
    const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort()) + "/hello";
    struct Case {
        std::string address;
        HttpLimits limits;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {url("/missing"), {}, "HTTP 404 from " + url("/missing")},
        {closed, {}, "cannot connect to " + closed},
        {url("/big"), small, "body of " + url("/big") + " is larger than the limit of 1000 bytes"},
        {url("/big-chunked"), small, "is larger than the limit of 1000 bytes"},
        {url("/redirect/4"), {}, "more than 3 redirects from " + url("/redirect/4")},
        {url("/to-ftp"), {}, "redirected to a protocol other than http or https"},
        {url("/to-file"), {}, "redirected to a protocol other than http or https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        auto request = fetch(c.address, c.limits);
        EXPECT_TRUE(request->failed());
        EXPECT_THAT(request->error(), HasSubstr(c.expected));
        EXPECT_TRUE(request->bytes().empty()) << "a failed request keeps no partial body";
    }
    // A status is kept even though the request failed, so a caller can tell a 404 from a
    // connection that was never made.
    EXPECT_EQ(fetch(url("/missing"))->status(), 404);
}

TEST_F(HttpClientTest, AFewTransfersRunAtOnceAndTheQueueIsBounded) {
    HttpLimits limits;
    limits.maxRunning = 2;
    limits.maxWaiting = 5;
    HttpClient client(limits);
    std::vector<std::shared_ptr<HttpRequest>> requests;
    requests.reserve(8);
    // Two may run and five may wait, so requests 0 to 6 are taken and number 7 is one too many. It
    // must fail inside get(), as no poll has happened yet.
    for (int i = 0; i < 8; ++i) requests.push_back(client.get(url("/slow/" + std::to_string(i))));
    EXPECT_LE(client.runningCount(), 2u);
    for (int i = 7; i < 8; ++i) {
        EXPECT_TRUE(requests[i]->isDone()) << "one more than the queue holds fails at once";
        EXPECT_THAT(requests[i]->error(), HasSubstr("5 downloads are already waiting"));
    }
    for (int i = 0; i < 7; ++i) {
        pollUntilDone(client, *requests[i]);
        EXPECT_LE(client.runningCount(), 2u);
        EXPECT_EQ(requests[i]->text(), std::to_string(i)) << "waiting requests run in order, each in full";
    }
    // Counted by the server, so it checks the limit independently of the client's own
    // runningCount().
    EXPECT_LE(maxConcurrent.load(), 2);
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(HttpClientTest, StalledTransferTimesOut) {
    HttpLimits impatient;
    impatient.stallSeconds = 1;
    auto request = fetch(url("/stall"), impatient);
    EXPECT_TRUE(request->failed());
    EXPECT_EQ(request->error(), "timed out fetching " + url("/stall") + ": under 1 byte/s for 1 s") << "the same words on every run";
}

// Hands every request over a fixed time after it started.
struct FixedDelay : HttpDelivery {
    explicit FixedDelay(double d) : delay(d) {}
    // A request started at 0.0 with a delay of 1.0 is due at 1.0, whatever the network does.
    double dueTime(double startTime) override { return startTime + delay; }
    double delay;
};

TEST_F(HttpClientTest, WithADeliveryEveryRequestIsHeldUntilItsDueTime) {
    // Declared before the client, so it is destroyed after it: the client is given only a pointer.
    FixedDelay delay(1.0);
    HttpClient client;
    client.setDelivery(&delay);
    std::vector<std::string> handed;
    client.setDeliveredListener([&](const HttpRequest& r) { handed.push_back(r.url()); });
    // Sets the simulated clock before the requests start, so their due time is 0.0 + 1.0.
    client.poll(0.0);
    auto fast = client.get(url("/hello"));
    auto refused = client.get("ftp://127.0.0.1/x");
    // Until the loopback answer has arrived in wall time (bounded, as pollUntilDone is), while it
    // is not yet due in simulated time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Simulated time stands still at 0.99 while wall time passes. The transfer can therefore
    // finish on the network without being due, which is the state the next checks need.
    do {
        client.poll(0.99);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (client.runningCount() > 0 && std::chrono::steady_clock::now() < giveUp);
    ASSERT_EQ(client.runningCount(), 0u) << "the loopback answer never arrived";
    EXPECT_FALSE(fast->isDone());
    EXPECT_EQ(fast->progress(), 0.0f) << "nothing of the wall-time transfer shows before its time";
    EXPECT_FALSE(refused->isDone()) << "a refused address waits for its time too";
    EXPECT_EQ(client.activeCount(), 2u);

    // The due time itself counts as due: a single poll at exactly 1.0 hands over both the answer
    // and the refusal.
    client.poll(1.0);
    ASSERT_TRUE(fast->isDone());
    EXPECT_EQ(fast->text(), "hello");
    EXPECT_THAT(refused->error(), HasSubstr("protocol 'ftp' is not allowed"));
    EXPECT_EQ(handed, (std::vector<std::string>{url("/hello"), "ftp://127.0.0.1/x"})) << "in the order they started";
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(HttpClientTest, AtItsDueTimeATransferStillRunningIsWaitedForUpToItsLimit) {
    // In wall time /slow needs about 0.3 s and /stall never completes, so both are still running
    // when the simulated clock reaches 0.1.
    FixedDelay delay(0.1);
    HttpLimits impatient;
    impatient.stallSeconds = 1;
    HttpClient client(impatient);
    client.setDelivery(&delay);
    client.poll(0.0);
    auto slow = client.get(url("/slow"));
    auto stalled = client.get(url("/stall"));
    client.poll(0.05);
    EXPECT_FALSE(slow->isDone());
    // One poll at the due time, as one frame: it returns with both handed over.
    client.poll(0.1);
    ASSERT_TRUE(slow->isDone());
    EXPECT_EQ(slow->text(), "slow") << "a slow server is not cut short by the simulated clock";
    ASSERT_TRUE(stalled->isDone());
    // The due time does not end the stalled transfer; its own limit of one second does, and the
    // error is the same as without a delivery.
    EXPECT_EQ(stalled->error(), "timed out fetching " + url("/stall") + ": under 1 byte/s for 1 s");
}

TEST(SimulatedLatencyTest, DelaysAreTheSameForTheSameSeedAndWithinTheirRange) {
    SimulatedLatency a(0.1, 0.05, 7), b(0.1, 0.05, 7), other(0.1, 0.05, 8);
    std::vector<double> first, second, third;
    for (int i = 0; i < 20; ++i) {
        // Taking the start time off leaves the delay alone. The equal seeds must give equal
        // doubles, not just close ones, and the delays must lie from 0.1 up to but not including
        // 0.15.
        first.push_back(a.dueTime(i) - i);
        second.push_back(b.dueTime(i) - i);
        third.push_back(other.dueTime(i) - i);
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, third);
    for (double d : first) {
        EXPECT_GE(d, 0.1);
        EXPECT_LT(d, 0.15);
    }
    EXPECT_THROW(SimulatedLatency(-0.1, 0, 1), std::invalid_argument);
    EXPECT_THROW(SimulatedLatency(0.1, -1, 1), std::invalid_argument);
}

TEST_F(HttpClientTest, ClosingTheClientCancelsUnfinishedRequests) {
    std::shared_ptr<HttpRequest> request;
    {
        HttpClient client;
        request = client.get(url("/stall"));
        // One poll gets the request under way before the client is destroyed at the end of the
        // block. The test still holds the request, which must by then be finished with an error,
        // so nobody waits on it for ever.
        client.poll();
    }
    EXPECT_TRUE(request->isDone());
    EXPECT_THAT(request->error(), HasSubstr("cancelled"));
}

TEST(HttpClientAddresses, BadAddressesFailAtOnce) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty"},
        {"content/ads/x.xml", "no scheme"},
        {"ftp://127.0.0.1/x", "protocol 'ftp' is not allowed"},
        {"gopher://127.0.0.1/", "protocol 'gopher' is not allowed"},
        {"http://", "bad URL"},
        {"http://bad host/", "bad URL"},
        {"file:", "no file path"},
    };
    // A downloaded address is never a local file.
    for (const char* address : {"file:///etc/passwd", "FILE:content/ads/x.xml"}) {
        HttpClient client;
        auto request = client.get(address);
        EXPECT_TRUE(request->failed()) << address;
        EXPECT_THAT(request->error(), HasSubstr("a downloaded address may not read local files"));
    }
    HttpClient client;
    for (const auto& [address, expected] : cases) {
        // With this origin file addresses are allowed, so "file:" gets as far as being refused for
        // its missing path. The failures must be there straight after get(), with no poll.
        auto request = client.get(address, AddressOrigin::Settings);
        EXPECT_TRUE(request->isDone()) << address;
        EXPECT_TRUE(request->failed()) << address;
        EXPECT_THAT(request->error(), HasSubstr("bad URL '" + address + "'"));
        EXPECT_THAT(request->error(), HasSubstr(expected));
    }
    // An address of megabytes, as a hostile document may hand over, is echoed as an excerpt.
    auto huge = client.get("http://bad host/" + std::string(8 << 20, 'a'), AddressOrigin::Settings);
    EXPECT_THAT(huge->error(), HasSubstr("(8388624 bytes)"));
    EXPECT_LT(huge->error().size(), 400u);
    EXPECT_EQ(client.activeCount(), 0u);
}

// Runs each test inside a folder of its own as the current directory, because relative file
// addresses are resolved against it. That directory belongs to the whole process, so it has to be
// put back.
class HttpClientFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("talon net " + std::to_string(random()));  // a space, to be escaped
        std::filesystem::create_directories(folder / "content" / "ads");
        std::ofstream(folder / "content" / "ads" / "x.xml") << "<ads/>";
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    void TearDown() override {
        // Goes back first, so that the folder being removed is no longer the current directory.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::filesystem::path previous;
};

TEST_F(HttpClientFiles, FileAddressesReadRelativeAndAbsolutePaths) {
    HttpClient client;
    auto relative = client.get("file:content/ads/x.xml", AddressOrigin::Settings);
    std::string escaped;
    // Only spaces are escaped, and the folder name is certain to have one, so the absolute address
    // works only if the client decodes %20. The path begins with a slash, which gives the three
    // slashes of a file URL.
    for (const char c : (folder / "content" / "ads" / "x.xml").string()) escaped += c == ' ' ? std::string("%20") : std::string(1, c);
    auto absolute = client.get("file://" + escaped, AddressOrigin::Settings);
    auto missing = client.get("file:content/ads/absent.xml", AddressOrigin::Settings);
    pollUntilDone(client, *relative);
    pollUntilDone(client, *absolute);
    pollUntilDone(client, *missing);

    EXPECT_FALSE(relative->failed()) << relative->error();
    EXPECT_EQ(relative->text(), "<ads/>");
    EXPECT_FALSE(absolute->failed()) << absolute->error();
    EXPECT_EQ(absolute->text(), "<ads/>");
    EXPECT_TRUE(missing->failed());
    EXPECT_THAT(missing->error(),
                HasSubstr("cannot read file:content/ads/absent.xml (" + (folder / "content/ads/absent.xml").string() +
                          "): No such file or directory"))
        << "a relative address names the file it was resolved to";
}

TEST_F(HttpClientFiles, FileOverTheLimitIsRefused) {
    std::ofstream(folder / "big.bin") << std::string(2000, 'z');
    HttpLimits small;
    // The body limit holds for files as well as for downloads: 2000 bytes against 1000.
    small.maxBodyBytes = 1000;
    HttpClient client(small);
    auto request = client.get("file:big.bin", AddressOrigin::Settings);
    pollUntilDone(client, *request);
    EXPECT_THAT(request->error(), HasSubstr("larger than the limit of 1000 bytes"));
}

TEST_F(HttpClientFiles, OnlyRegularFilesAreReadSoNothingCanHoldTheFrame) {
    // Nothing ever writes to this pipe, so an ordinary open for reading would block. Among the
    // other addresses, /dev/zero would never come to an end.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directories(folder / "dir");
    HttpClient client;
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (const char* address : {"file:pipe", "file:///dev/stdin", "file:///dev/zero", "file:dir"})
        requests.push_back(client.get(address, AddressOrigin::Settings));
    client.poll();  // one poll, which must not block on the FIFO or the terminal
    for (const auto& request : requests) {
        SCOPED_TRACE(request->url());
        EXPECT_TRUE(request->isDone());
        EXPECT_THAT(request->error(), ::testing::AllOf(HasSubstr("cannot read " + request->url()), HasSubstr(": not a regular file")));
    }
}

TEST_F(HttpClientFiles, RunningOutOfDescriptorsIsNamed) {
    // In a child process, whose descriptors the test may use up.
    const auto exhausted = [] {
        // Made before the limit is lowered, so the client can still open whatever it needs for
        // itself; only the fetch meets the shortage.
        HttpClient client;
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 64;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        // Takes up descriptors until dup fails. The limit of 64 keeps the loop short.
        while (::dup(0) >= 0) {}
        auto request = client.get("file:content/ads/x.xml", AddressOrigin::Settings);
        client.poll();
        // Standard error is already open and needs no new descriptor. EXPECT_EXIT matches its
        // pattern against this output.
        std::fprintf(stderr, "%s\n", request->error().c_str());
        // Ends the child at once with the expected code, without running destructors or exit
        // handlers copied from the parent.
        std::_Exit(0);
    };
    // The file exists in the current folder, so the message must name the shortage and not a
    // missing file.
    EXPECT_EXIT(exhausted(), ::testing::ExitedWithCode(0),
                "cannot fetch file:content/ads/x.xml: the process has run out of file descriptors");
}

}  // namespace
}  // namespace talon
