#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::net {

// Where the server listens, as LEXIQUOR_SERVER names it: ws://host[:port][/path] or
// wss://host[:port][/path] (TLS), the path /rooms when none is given.
struct ServerAddress {
  bool tls = false;
  std::string host;
  std::uint16_t port = 80;
  std::string path = "/rooms";
};

struct ParsedAddress {
  std::optional<ServerAddress> address;
  std::string error;  // why it was refused, when there is no address
};

ParsedAddress ParseServerAddress(std::string_view text);
// The address as a URL again, with the port written out.
std::string Describe(const ServerAddress& address);

}  // namespace platform::net
