#pragma once
// A real HTTP server on 127.0.0.1 for tests, on a port the system picks, serving what the test
// registers. It listens on its own thread from construction until destruction.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace bb::test {

class LoopbackServer {
public:
    LoopbackServer() {
        // Idle keep-alive connections would hold the stop for the default five seconds.
        server_.set_keep_alive_timeout(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The socket listens from the bind on: a request made before the thread runs waits.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the loop runs would be lost, and the join would wait for ever.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return server_; }
    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace bb::test
