#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/net/server_address.h"

namespace platform::net {

// What one call of a back-end route on the server came to.
struct ServiceAnswer {  // NOLINT(bugprone-exception-escape): moving a json only checks its invariant
  enum class Kind {
    Ok,           // `result` holds the route's answer
    Refused,      // the service said no: `code` and `message` say why
    Unreachable,  // no answer (no connection, a time-out, the server busy): worth trying again
  };
  Kind kind = Kind::Unreachable;
  nlohmann::json result;
  std::string code;
  std::string message;
};

// Blocking calls of the server's back-end routes (HTTP, or HTTPS for a wss:// address, with
// JSON bodies), for one worker thread. The link opens a session for the device identity at its
// first call, and again, sending the call once more, when the server no longer knows the
// session; later calls carry only the session. One kept-alive connection, opened again when
// it breaks.
class ServiceLink {
 public:
  // `identity` is asked for when a session opens.
  ServiceLink(ServerAddress address, std::function<std::string()> identity,
              std::chrono::milliseconds timeout = std::chrono::seconds(10));
  ~ServiceLink();
  ServiceLink(const ServiceLink&) = delete;
  ServiceLink& operator=(const ServiceLink&) = delete;

  // `route` such as "/v1/backend/GetUserInventory".
  ServiceAnswer Call(std::string_view route, const nlohmann::json& body);
  // The key the server files this device under, once a session has opened; "" before.
  const std::string& Owner() const { return owner_; }
  // Opens a new session (Ok, or why not); its token is then Session().
  ServiceAnswer OpenSession();
  const std::string& Session() const { return session_; }

 private:
  struct Connection;
  struct Reply {
    unsigned status = 0;  // 0: no reply
    std::string body;
    std::string failure;  // why there was no reply
  };
  Reply Post(std::string_view target, const std::string& body, bool withSession);

  ServerAddress address_;
  std::function<std::string()> identity_;
  std::chrono::milliseconds timeout_;
  std::unique_ptr<Connection> connection_;
  std::string session_;
  std::string owner_;
};

}  // namespace platform::net
