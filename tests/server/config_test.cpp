/*
 * Feeds flag lists to ParseFlags and checks that it gives either a config or an error text. The
 * first test pins the defaults, the second the rules between flags and the limits of their values.
 */
#include "server/config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ServerFlags, DefaultsServeLoopbackOnTheUsualPort) {
  const auto parsed = server::ParseFlags({});
  ASSERT_TRUE(parsed.config) << parsed.error;
  EXPECT_EQ(parsed.config->bind, "127.0.0.1");
  EXPECT_EQ(parsed.config->port, 7350);
  EXPECT_FALSE(parsed.config->insecure);
  EXPECT_EQ(parsed.config->database, "lexiquor-server.db");
  EXPECT_FALSE(parsed.config->developer);
}

TEST(ServerFlags, ABindBeyondLoopbackNeedsInsecureAndBadValuesAreRefused) {
  // Port 0 is accepted, while 65536 is one past the largest 16-bit port. An address beyond
  // loopback passes with --insecure, in any position, or with a certificate and key together.
  const struct {
    std::vector<std::string_view> flags;
    const char* error;  // empty: accepted
  } cases[] = {
      {{"--bind", "::1", "--port", "0"}, ""},
      {{"--bind", "0.0.0.0"}, "add --insecure"},
      {{"--bind", "192.168.1.20", "--port", "9000"}, "add --insecure"},
      {{"--insecure", "--bind", "0.0.0.0"}, ""},
      {{"--bind", "0.0.0.0", "--tls-cert", "cert.pem", "--tls-key", "key.pem"}, ""},
      {{"--bind", "0.0.0.0", "--tls-cert", "cert.pem"}, "go together"},
      {{"--tls-key", "key.pem"}, "go together"},
      {{"--bind", "localhost"}, "takes an IP address"},
      {{"--port", "65536"}, "bad value for --port"},
      {{"--port", "80x"}, "bad value for --port"},
      {{"--max-message-bytes", "10000000"}, "bad value for --max-message-bytes"},
      {{"--max-messages-per-second", "0"}, "bad value"},
      {{"--port"}, "missing value"},
      {{"--verbose", "1"}, "unknown flag: --verbose"},
      {{"--db", ""}, "bad value for --db"},
  };
  for (const auto& c : cases) {
    const auto parsed = server::ParseFlags(c.flags);
    SCOPED_TRACE(std::string(c.flags[0]) + (c.flags.size() > 1 ? " " + std::string(c.flags[1]) : ""));
    // An empty text is found in any string, so accepted cases need their own branch; the others
    // match a part of the message.
    if (*c.error == '\0') {
      EXPECT_TRUE(parsed.config) << parsed.error;
    } else {
      EXPECT_FALSE(parsed.config);
      EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
  }
}
