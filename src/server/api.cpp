/*
 * Turns a path, an Authorization header and a body text into a status and a JSON answer. Handle
 * parses the body first, sends the session path to OpenSession, and otherwise finds the route,
 * then the session's owner, and only then calls the handler. The refusals built here share one
 * {"error": {"code", "message"}} form, made by Refusal.
 */
#include "server/api.h"

#include <exception>

namespace server {
namespace {

constexpr std::string_view kSessionPath = "/v1/session";
constexpr std::string_view kBearer = "Bearer ";

ApiAnswer Refusal(unsigned status, std::string code, std::string message) {
  // The nested braces matter: nlohmann::json makes an object of a list whose elements are all
  // pairs that start with a string.
  return {status, {{"error", {{"code", std::move(code)}, {"message", std::move(message)}}}}};
}

}  // namespace

ApiAnswer ApiAnswer::Ok(nlohmann::json result) { return {200, {{"ok", std::move(result)}}}; }

ApiAnswer ApiAnswer::ServiceError(std::string code, std::string message) {
  return Refusal(200, std::move(code), std::move(message));
}

ApiAnswer ApiAnswer::BadRequest(std::string why) { return Refusal(400, "BadRequest", std::move(why)); }

// Registering a path again replaces its handler. A handler under the session path would not be
// reached, since Handle tests that path first.
void Api::Route(std::string path, Handler handler) { routes_[std::move(path)] = std::move(handler); }

void Api::OnSessionOpened(SessionListener listener) { listeners_.push_back(std::move(listener)); }

bool Api::Serves(std::string_view path) const { return path == kSessionPath || routes_.contains(path); }

std::vector<std::string> Api::Paths() const {
  std::vector<std::string> paths{std::string(kSessionPath)};
  for (const auto& [path, handler] : routes_) paths.push_back(path);
  return paths;
}

ApiAnswer Api::Handle(std::string_view path, std::string_view authorization, std::string_view body,
                      Sessions::Clock::time_point now) {
  // The false turns parse exceptions off, so malformed text gives a discarded value, tested on the
  // next line.
  nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return ApiAnswer::BadRequest("the body is not a JSON object");
  if (path == kSessionPath) return OpenSession(parsed, now);

  const auto route = routes_.find(path);
  if (route == routes_.end()) return Refusal(404, "NotFound", "no such route");
  auto owner = OwnerOf(authorization, now);
  if (!owner) return SessionRefusal(authorization);
  try {
    // Only JSON exceptions become a 400; anything else a handler throws passes on to Handle's
    // caller.
    return route->second(ApiRequest{std::move(*owner), std::move(parsed)});
  } catch (const nlohmann::json::exception& error) {
    // A field of the wrong type or missing: the request's fault, not the server's.
    return ApiAnswer::BadRequest(error.what());
  }
}

std::optional<std::string> Api::OwnerOf(std::string_view authorization, Sessions::Clock::time_point now) {
  if (!authorization.starts_with(kBearer)) return std::nullopt;
  return sessions_.OwnerOf(authorization.substr(kBearer.size()), now);
}

ApiAnswer Api::SessionRefusal(std::string_view authorization) {
  return Refusal(401, "SessionInvalid",
                 authorization.starts_with(kBearer) ? "the session is unknown or has expired" : "no session given");
}

ApiAnswer Api::OpenSession(const nlohmann::json& body, Sessions::Clock::time_point now) {
  const auto identity = body.find("identity");
  // The order of the tests matters: get<std::string> throws on a value that is no string, and this
  // call is outside Handle's try block.
  if (identity == body.end() || !identity->is_string() || !IsValidIdentity(identity->get<std::string>()))
    return ApiAnswer::BadRequest("identity: 1 to 100 printable ASCII characters");
  const std::string id = identity->get<std::string>();
  const std::string owner = OwnerKeyOf(id);
  auto token = sessions_.Open(owner, now);
  if (!token) return Refusal(503, "Busy", "too many sessions; try again later");
  // Listeners run only for a session that did open, and before its token is returned, so what they
  // move is in place when the client first uses the token.
  for (const auto& listener : listeners_) listener(id, owner);
  return {200, {{"session", *token}, {"owner", owner}, {"idleSeconds", sessions_.IdleTime().count()}}};
}

}  // namespace server
