/*
 * Turns the command line into a Config and holds the help text that describes it. ParseFlags walks
 * the arguments once, filling a local Config, then checks rules that span several flags. The
 * Config reaches the result only when everything passed, so a caller needs to test just `config`,
 * `help` and `error`.
 */
#include "server/config.h"

#include <boost/asio/ip/address.hpp>
#include <limits>

#include "base/text/bounded_number.h"

namespace server {

// Only the packet limit comes from its constant. The other defaults and ranges are plain text and
// have to be kept in step with Config and with the bounds in ParseFlags.
std::string Usage() {
  return "usage: lexiquor-server [flags]\n"
         "  --bind ADDRESS                  IP address to listen on (default 127.0.0.1)\n"
         "  --port N                        TCP port, 0 for any free one (default 7350)\n"
         "  --tls-cert FILE                 PEM certificate (chain): serve wss:// and https://\n"
         "  --tls-key FILE                  PEM private key of --tls-cert\n"
         "  --insecure                      allow a non-loopback bind without TLS\n"
         "  --tick-ms N                     room service tick, 1-1000 ms (default 50)\n"
         "  --peer-timeout-seconds N        a silent room client is dropped, 1-600 (default 10)\n"
         "  --max-connections N             open connections at most (default 512)\n"
         "  --max-message-bytes N           largest packet a client may send (default " +
         std::to_string(service_logic::rooms::wire::kMaxPacketBytes) +
         ")\n"
         "  --max-messages-per-second N     a client sending more is closed (default 100)\n"
         "  --drain-seconds N               time clients get to close on SIGTERM (default 5)\n"
         "  --max-request-bytes N           largest HTTP request body (default 16777216)\n"
         "  --session-idle-seconds N        a session unused this long ends (default 86400)\n"
         "  --db FILE|CONNECTION            the back-ends' database: an SQLite file (default\n"
         "                                  lexiquor-server.db) or a PostgreSQL connection string\n"
         "  --developer                     serve AddUserVirtualCurrency to developer builds\n"
         "Serves WebSocket /rooms, the back-ends' POST /v1/..., GET /health and GET /metrics.\n";
}

// A flag given twice keeps its last value, since each one simply overwrites its field. Help wins
// as soon as it is reached: flags after it are not looked at, but a wrong flag before it is
// reported instead.
ParsedFlags ParseFlags(const std::vector<std::string_view>& arguments) {
  ParsedFlags parsed;
  Config config;
  // Leaves `parsed.config` empty, which is how the caller tells a failure from a success.
  auto fail = [&](std::string error) {
    parsed.error = std::move(error);
    return parsed;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view flag = arguments[i];
    if (flag == "--help" || flag == "-h") {
      parsed.help = true;
      return parsed;
    }
    // The two switches are handled before the value is fetched, so they do not swallow the
    // argument after them.
    if (flag == "--insecure") {
      config.insecure = true;
      continue;
    }
    if (flag == "--developer") {
      config.developer = true;
      continue;
    }
    // From here on a flag needs a value. A last argument without one may be either mistake, hence
    // the message naming both.
    if (i + 1 >= arguments.size()) return fail("unknown flag or missing value: " + std::string(flag));
    // Steps over the value, so the loop's own increment lands on the next flag.
    const std::string_view value = arguments[++i];
    const std::string name(flag);
    bool ok = true;
    if (flag == "--bind") {
      config.bind = std::string(value);
    } else if (flag == "--port") {
      // Zero is in range and asks for a free port; 70000 is not, and ends as "bad value for
      // --port: 70000".
      ok = base::text::ParseBounded<std::uint16_t>(value, 0, 65535, config.port);
    } else if (flag == "--tls-cert") {
      config.tlsCertificate = std::string(value);
    } else if (flag == "--tls-key") {
      config.tlsKey = std::string(value);
    } else if (flag == "--peer-timeout-seconds") {
      ok = base::text::ParseBounded(value, 1, 600, config.peerTimeoutSeconds);
    } else if (flag == "--tick-ms") {
      ok = base::text::ParseBounded(value, 1, 1000, config.tickMilliseconds);
    } else if (flag == "--max-connections") {
      ok = base::text::ParseBounded<std::size_t>(value, 1, 100'000, config.maxConnections);
    } else if (flag == "--max-message-bytes") {
      // The upper bound is the wire format's own packet limit, so the operator can lower it but
      // not raise it.
      ok = base::text::ParseBounded<std::size_t>(value, 64, service_logic::rooms::wire::kMaxPacketBytes,
                                                 config.maxMessageBytes);
    } else if (flag == "--max-messages-per-second") {
      ok = base::text::ParseBounded(value, 1, 100'000, config.maxMessagesPerSecond);
    } else if (flag == "--drain-seconds") {
      ok = base::text::ParseBounded(value, 0, 600, config.drainSeconds);
    } else if (flag == "--max-request-bytes") {
      ok = base::text::ParseBounded<std::size_t>(value, 1024, 256 * 1024 * 1024, config.maxRequestBytes);
    } else if (flag == "--session-idle-seconds") {
      // One minute up to 30 days, 2592000 seconds.
      ok = base::text::ParseBounded(value, 60, 30 * 24 * 60 * 60, config.sessionIdleSeconds);
    } else if (flag == "--db") {
      ok = !value.empty();
      config.database = std::string(value);
    } else {
      return fail("unknown flag: " + name);
    }
    if (!ok) return fail("bad value for " + name + ": " + std::string(value));
  }

  // The checks below wait for the whole list, so the order of the flags does not matter.
  boost::system::error_code error;
  const auto address = boost::asio::ip::make_address(config.bind, error);
  if (error) return fail("--bind takes an IP address, not " + config.bind);
  // The two differ in emptiness exactly when one was given without the other.
  if (config.tlsCertificate.empty() != config.tlsKey.empty()) return fail("--tls-cert and --tls-key go together");
  if (!address.is_loopback() && !config.insecure && config.tlsCertificate.empty())
    return fail("--bind " + config.bind +
                " is beyond loopback without TLS; give --tls-cert and --tls-key, or add --insecure to allow it");
  parsed.config = config;
  return parsed;
}

}  // namespace server
