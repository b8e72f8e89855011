#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "service_logic/rooms/wire_format.h"

namespace server {

// What the operator sets with flags; every default works as it is.
struct Config {
  std::string bind = "127.0.0.1";
  std::uint16_t port = 7350;  // 0: any free port
  // Allows a bind beyond loopback without TLS.
  bool insecure = false;
  // PEM files of the certificate (chain) and its private key: with both, every connection is
  // TLS (wss://, https://).
  std::string tlsCertificate;
  std::string tlsKey;
  int tickMilliseconds = 50;
  // A room peer heard from for no longer than this is dropped; a cut link resumes within it.
  int peerTimeoutSeconds = 10;
  std::size_t maxConnections = 512;
  std::size_t maxMessageBytes = service_logic::rooms::wire::kMaxPacketBytes;  // never above it
  int maxMessagesPerSecond = 100;
  int drainSeconds = 5;
  // The largest HTTP request body (a backed-up save travels in one).
  std::size_t maxRequestBytes = 16 * 1024 * 1024;
  int sessionIdleSeconds = 24 * 60 * 60;
  std::size_t maxSessions = 100'000;
  // The back-ends' SQLite database.
  std::filesystem::path database = "lexiquor-server.db";
  // Serves the developer builds' AddUserVirtualCurrency.
  bool developer = false;
};

struct ParsedFlags {
  std::optional<Config> config;  // none when the flags are wrong or help was asked for
  std::string error;
  bool help = false;
};

ParsedFlags ParseFlags(const std::vector<std::string_view>& arguments);
std::string Usage();

}  // namespace server
