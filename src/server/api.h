#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/sessions.h"

namespace server {

// What a route is given: the caller's owner key, taken from its session (never from the
// body), and the request's JSON body.
struct ApiRequest {
  std::string owner;
  nlohmann::json body;
};

// An answer: the HTTP status and the JSON body. A service's own refusal (a missing row, too
// few diamonds) is a 200 with {"error": {"code", "message"}}; the statuses say what went wrong
// with the request itself.
struct ApiAnswer {
  unsigned status = 200;
  nlohmann::json body;

  static ApiAnswer Ok(nlohmann::json result);
  static ApiAnswer ServiceError(std::string code, std::string message);
  static ApiAnswer BadRequest(std::string why);
};

// The HTTP JSON interface of the back-ends, apart from the transport:
//   POST /v1/session {"identity": ID} -> {"session": TOKEN, "owner": KEY, "idleSeconds": N}
//   POST <route> with "Authorization: Bearer TOKEN" and a JSON object -> the route's answer
// An unknown or expired session gets 401 {"error": {"code": "SessionInvalid"}}: the client
// opens a new one and sends again.
class Api {
 public:
  using Handler = std::function<ApiAnswer(const ApiRequest&)>;
  // Told the identity and its owner key each time a session opens, as the one moment the
  // identity is seen, so that a store can move what it filed under the identity itself.
  using SessionListener = std::function<void(const std::string& identity, const std::string& owner)>;

  explicit Api(Sessions& sessions) : sessions_(sessions) {}

  // `path` such as "/v1/backend/GetUserInventory"; POST only, a session required.
  void Route(std::string path, Handler handler);
  void OnSessionOpened(SessionListener listener);
  bool Serves(std::string_view path) const;
  // Every path served: the session's, then the routes' in order.
  std::vector<std::string> Paths() const;

  ApiAnswer Handle(std::string_view path, std::string_view authorization, std::string_view body,
                   Sessions::Clock::time_point now);
  // The owner of the session an Authorization header ("Bearer TOKEN") names, if it is live;
  // a use of the session.
  std::optional<std::string> OwnerOf(std::string_view authorization, Sessions::Clock::time_point now);
  // The 401 answer for a header OwnerOf found no owner for.
  static ApiAnswer SessionRefusal(std::string_view authorization);

 private:
  ApiAnswer OpenSession(const nlohmann::json& body, Sessions::Clock::time_point now);

  Sessions& sessions_;
  std::map<std::string, Handler, std::less<>> routes_;
  std::vector<SessionListener> listeners_;
};

}  // namespace server
