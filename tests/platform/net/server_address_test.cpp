/*
 * Checks how a server address as text becomes a TLS flag, host, port and path, or an error
 * message. One table holds the accepted forms and the refused ones, and a single loop runs both.
 */
#include "platform/net/server_address.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

TEST(ServerAddress, ParsesWsAndWssAddressesAndRefusesTheRest) {
  // Without a port, ws means 80 and wss 443; without a path, it is "/rooms", though a bare "/"
  // stays as written. An IPv6 host needs brackets, which the parsed host drops. Ports 0 and 65536
  // fall just outside the range.
  const struct {
    const char* text;
    bool parses;
    bool tls;
    std::string host;
    std::uint16_t port;
    std::string path;
  } cases[] = {
      {"ws://127.0.0.1:7350", true, false, "127.0.0.1", 7350, "/rooms"},
      {"ws://rooms.example.com", true, false, "rooms.example.com", 80, "/rooms"},
      {"ws://[::1]:9000/play", true, false, "::1", 9000, "/play"},
      {"ws://localhost:1/", true, false, "localhost", 1, "/"},
      {"wss://127.0.0.1:7350", true, true, "127.0.0.1", 7350, "/rooms"},
      {"wss://rooms.example.com/r", true, true, "rooms.example.com", 443, "/r"},
      {"http://127.0.0.1:7350", false, false, "", 0, ""},
      {"ws://", false, false, "", 0, ""},
      {"ws://:7350", false, false, "", 0, ""},
      {"ws://host:", false, false, "", 0, ""},
      {"ws://host:0", false, false, "", 0, ""},
      {"ws://host:65536", false, false, "", 0, ""},
      {"ws://host:12ab", false, false, "", 0, ""},
      {"ws://::1:7350", false, false, "", 0, ""},
      {"ws://[::1", false, false, "", 0, ""},
      {"127.0.0.1:7350", false, false, "", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = platform::net::ParseServerAddress(c.text);
    // An ASSERT, because the lines below read through the optional and must not run when it is
    // empty.
    ASSERT_EQ(parsed.address.has_value(), c.parses) << parsed.error;
    if (!c.parses) {
      EXPECT_FALSE(parsed.error.empty());
      continue;
    }
    EXPECT_EQ(parsed.address->tls, c.tls);
    EXPECT_EQ(parsed.address->host, c.host);
    EXPECT_EQ(parsed.address->port, c.port);
    EXPECT_EQ(parsed.address->path, c.path);
  }
}
