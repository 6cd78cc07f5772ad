// A server on a loopback port for the configuration documents and promotion pictures a test
// hands out. Unknown paths answer 404 unless a catch-all body is set.
#pragma once

#include <httplib.h>

#include <chrono>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace talon::test {

class ConfigServer {
public:
    ConfigServer() {
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            ++hits_[request.path];
            auto it = bodies_.find(request.path);
            if (it == bodies_.end() && !anyPath_) {
                response.status = 404;
                response.set_content("Not Found", "text/plain");
                return;
            }
            const Body& body = it != bodies_.end() ? it->second : *anyPath_;
            if (!body.location.empty()) {
                response.set_redirect(body.location);
                return;
            }
            response.status = body.status;
            response.set_content(body.text, body.type);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ConfigServer() {
        server_.stop();
        thread_.join();
    }
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;

    int port() const { return port_; }
    /// The address of `path` on this server.
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void serve(const std::string& path, std::string text, int status = 200, std::string type = "application/octet-stream") {
        std::lock_guard lock(mutex_);
        bodies_[path] = Body{std::move(text), status, std::move(type), {}};
    }
    /// Answers `path` with a 302 to `location`, wherever it points.
    void redirect(const std::string& path, std::string location) {
        std::lock_guard lock(mutex_);
        bodies_[path] = Body{{}, 302, {}, std::move(location)};
    }
    /// Answers every path without a body of its own with `text`.
    void serveAnyPath(std::string text) {
        std::lock_guard lock(mutex_);
        anyPath_ = Body{std::move(text), 200, "image/png", {}};
    }
    /// GET requests that reached `path`.
    int hits(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }
    int totalHits() const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& [path, count] : hits_) n += count;
        return n;
    }

private:
    struct Body {
        std::string text;
        int status = 200;
        std::string type;
        std::string location;
    };

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Body> bodies_;
    std::optional<Body> anyPath_;
    std::map<std::string, int> hits_;
};

}  // namespace talon::test
