/*
 * Runs a real server inside the test process. The constructor sets the server up and makes it
 * listen on the calling thread, and only then starts the thread that serves, so the port is known
 * once construction ends. The log and the stop flag are shared between the threads, one under a
 * mutex and the other as an atomic. Destruction drains the server and waits for its thread.
 */
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "server/server.h"

// lexiquor-server on an ephemeral loopback port, served by a thread of its own; its log is kept.
class RunningServer {
 public:
  explicit RunningServer(server::Config config = Loopback(), const std::function<void(server::Server&)>& setUp = {})
      : server_(config, [this](std::string_view line) {
          // May run on the serving thread while a test searches the log, hence the lock.
          const std::lock_guard lock(mutex_);
          log_.emplace_back(line);
        }) {
    // Runs before Listen, so routes added here are in place before a client can connect.
    if (setUp) setUp(server_);
    if (!server_.Listen()) throw std::runtime_error("the test server cannot listen");
    thread_ = std::thread([this] {
      server_.Run();
      stopped_ = true;
    });
  }
  ~RunningServer() {
    // Has to come before the join, which waits until Run has returned.
    server_.Drain();
    if (thread_.joinable()) thread_.join();
  }
  RunningServer(const RunningServer&) = delete;
  RunningServer& operator=(const RunningServer&) = delete;

  static server::Config Loopback() {
    server::Config config;
    // Port 0 lets the system pick a free port, so servers in parallel tests do not collide; Port()
    // tells which.
    config.port = 0;
    return config;
  }
  // Over TLS with that certificate and key.
  static server::Config Loopback(const std::string& certificate, const std::string& key) {
    server::Config config = Loopback();
    config.tlsCertificate = certificate;
    config.tlsKey = key;
    return config;
  }

  std::uint16_t Port() const { return server_.Port(); }
  std::string Address() const { return "ws://127.0.0.1:" + std::to_string(server_.Port()); }
  server::Server& Server() { return server_; }
  void Drain() { server_.Drain(); }
  bool Stopped() const { return stopped_; }
  // Waits for the serving thread to end; false when it does not within `bound`.
  bool Stopped(std::chrono::milliseconds bound) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < until) {
      if (stopped_) {
        // The flag is set as the thread's last act, so this join is brief; the destructor then
        // finds nothing to join.
        thread_.join();
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  bool Logged(const std::string& part) {
    const std::lock_guard lock(mutex_);
    for (const auto& line : log_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  // The mutex and the log stand before server_, so they exist before it and outlive it, as its log
  // callback uses both.
  std::mutex mutex_;
  std::vector<std::string> log_;
  server::Server server_;
  std::thread thread_;
  std::atomic<bool> stopped_ = false;
};
