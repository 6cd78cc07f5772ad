// Headless runs against real HTTP on the loopback: the shipped start-up scene fetches its ad
// configuration from a server that answers in 300 ms of wall time, and from one that never
// answers. Runs of the same scenario and seed must give the same trace either way.
#include "tests/support/TalonRun.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace {

using nlohmann::json;
using talon::testing_support::TalonRun;

/// Serves the shipped configuration document, each answer 300 ms late.
class SlowConfigServer {
public:
    SlowConfigServer() {
        std::ifstream in(TalonRun::source() / "content/ads/com.example.talon.xml");
        document_.assign(std::istreambuf_iterator<char>(in), {});
        server_.Get("/AdsXML/com.example.talon.xml", [this](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            response.set_content(document_, "application/xml");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SlowConfigServer() {
        server_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/AdsXML/"; }
    const std::string& document() const { return document_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::string document_;
};

/// A loopback port that takes connections (the kernel completes them) and never answers.
class SilentServer {
public:
    SilentServer() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot bind a loopback port");
        ::listen(fd_, 8);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/AdsXML/"; }

private:
    int fd_;
    int port_ = 0;
};

class NetworkRunTest : public ::testing::Test {
protected:
    /// Runs the shipped start-up flow (ads9's shipped.json) from the source folder with `settings`
    /// in a folder of its own; returns its trace, the run's status in `status`.
    std::vector<json> run(const json& settings, int& status) {
        auto talon = std::make_unique<TalonRun>();
        std::ofstream(talon->folder() / "settings.json") << settings.dump();
        status = talon->command({"run", "tests/fixtures/ads9/scenarios/shipped.json", "--content", "content"}, TalonRun::source(),
                                {"--settings", (talon->folder() / "settings.json").string()});
        stderrText = talon->stderrText();
        return talon->trace();
    }
    static std::vector<json> of(const std::vector<json>& trace, const std::string& type) {
        std::vector<json> out;
        for (const auto& r : trace)
            if (r["type"] == type) out.push_back(r);
        return out;
    }
    static std::vector<json> netFor(const std::vector<json>& trace, const std::string& address) {
        std::vector<json> out;
        for (const auto& r : of(trace, "net"))
            if (r["address"] == address) out.push_back(r);
        return out;
    }
    static bool logged(const std::vector<json>& trace, const std::string& text) {
        for (const auto& r : of(trace, "log"))
            if (r["text"] == text) return true;
        return false;
    }

    std::string stderrText;
};

TEST_F(NetworkRunTest, ASlowServerConfiguresTheGameAndTheTraceIsTheSameOnEveryRun) {
    SlowConfigServer server;
    const json settings = {{"ads_config_base_url", server.base()}};
    int status = -1;
    const auto first = run(settings, status);
    ASSERT_EQ(status, 0) << stderrText;
    const auto second = run(settings, status);
    ASSERT_EQ(status, 0) << stderrText;
    EXPECT_EQ(first, second);

    EXPECT_TRUE(logged(
        first, "ad configuration " + server.base() + "com.example.talon.xml: " + std::to_string(server.document().size()) + " bytes"))
        << "configured from the served document";
    const json config = of(first, "inspect").at(0)["values"];
    EXPECT_EQ(config["@AdsSequence#AdsSequence.apiLevelXml"], 31);
    EXPECT_EQ(config["pref:string:ImageName_0"], nullptr) << "a downloaded document's file: picture links read nothing local";

    const auto fetched = netFor(first, server.base() + "com.example.talon.xml");
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0]["status"], 200);
    EXPECT_EQ(fetched[0]["bytes"], server.document().size());
    // Handed over after the simulated latency (0.1 s, jitter under 0.05 s), long before the
    // 5 s load screen ends, however long the wall-time wait for the answer took.
    EXPECT_GE(fetched[0]["t"].get<double>(), 0.1);
    EXPECT_LT(fetched[0]["t"].get<double>(), 0.2);
    const auto pictures = netFor(first, "file:ads/promo/forest_fox.png");
    ASSERT_EQ(pictures.size(), 1u) << "refused, and handed over like any request";
    EXPECT_EQ(pictures[0]["status"], 0);
    EXPECT_GT(pictures[0]["frame"].get<int>(), fetched[0]["frame"].get<int>());
}

TEST_F(NetworkRunTest, AServerThatNeverAnswersGivesTheFallbackAtTheTimeLimit) {
    SilentServer server;
    const json settings = {{"ads_config_base_url", server.base()}, {"http", {{"total_timeout_s", 1}}}};
    int status = -1;
    const auto first = run(settings, status);
    ASSERT_EQ(status, 0) << stderrText;
    const auto second = run(settings, status);
    EXPECT_EQ(first, second);

    const std::string address = server.base() + "com.example.talon.xml";
    const auto fetched = netFor(first, address);
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0]["status"], 0);
    EXPECT_EQ(fetched[0]["bytes"], 0);
    EXPECT_EQ(fetched[0]["error"], "timed out fetching " + address + ": no complete answer within 1 s");
    EXPECT_LT(fetched[0]["t"].get<double>(), 0.2) << "the game waited at the request's frame, not in simulated time";
    EXPECT_TRUE(logged(first, "Error"));
    const json config = of(first, "inspect").at(0)["values"];
    EXPECT_EQ(config["@AdsSequence#AdsSequence.apiLevelXml"], 30) << "the fallback configuration";
    EXPECT_EQ(config["@AdsSequence#AdsSequence.scenesArray"][3]["rewardedScene"]["RewardedVideoDetails"], json({0, 1, 2, 3}));
}

}  // namespace
