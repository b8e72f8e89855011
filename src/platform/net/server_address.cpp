#include "platform/net/server_address.h"

#include <algorithm>

namespace platform::net {

ParsedAddress ParseServerAddress(std::string_view text) {
  auto refuse = [](std::string why) { return ParsedAddress{std::nullopt, std::move(why)}; };
  ServerAddress address;
  std::string_view rest;
  if (text.starts_with("wss://")) {
    address.tls = true;
    address.port = 443;
    rest = text.substr(6);
  } else if (text.starts_with("ws://")) {
    rest = text.substr(5);
  } else {
    return refuse("not a ws:// or wss:// address");
  }
  if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
    address.path = std::string(rest.substr(slash));
    rest = rest.substr(0, slash);
  }
  std::string_view port;
  if (rest.starts_with("[")) {
    const auto close = rest.find(']');
    if (close == std::string_view::npos) return refuse("an IPv6 host without its closing ]");
    address.host = std::string(rest.substr(1, close - 1));
    rest = rest.substr(close + 1);
    if (!rest.empty() && !rest.starts_with(":")) return refuse("text after the IPv6 host");
    if (!rest.empty()) port = rest.substr(1);
  } else {
    const auto colon = rest.find(':');
    address.host = std::string(rest.substr(0, colon));
    if (colon != std::string_view::npos) port = rest.substr(colon + 1);
    // A bare "a:b:c" splits into host "a" and port "b:c", and the colon left in the port is what
    // refuses it.
    if (address.host.find(':') != std::string::npos || port.find(':') != std::string_view::npos)
      return refuse("more than one ':' (an IPv6 host goes in [ ])");
  }
  if (address.host.empty()) return refuse("no host");
  // A null data() means that no colon was given and the default port stays, while "h:" leaves an
  // empty but non-null port and is refused. The limit of five digits also keeps stoi below from
  // overflowing.
  if (port.data() && (port.empty() || port.size() > 5 ||
                      !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })))
    return refuse("the port is not a number");
  if (!port.empty()) {
    const int number = std::stoi(std::string(port));
    if (number < 1 || number > 65535) return refuse("the port is outside 1 to 65535");
    address.port = static_cast<std::uint16_t>(number);
  }
  return {std::move(address), {}};
}

std::string Describe(const ServerAddress& address) {
  // Parsing dropped the brackets of an IPv6 host, so they are put back here: host "a:b" with port
  // 80 becomes "[a:b]:80".
  const bool v6 = address.host.find(':') != std::string::npos;
  return (address.tls ? "wss://" : "ws://") + (v6 ? "[" + address.host + "]" : address.host) + ":" +
         std::to_string(address.port) + address.path;
}

}  // namespace platform::net
