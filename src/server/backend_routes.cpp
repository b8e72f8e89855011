/*
 * Opens the titled store in the database file, then hangs one handler per operation and one
 * session hook on the Api. Handlers and hook share the store through a shared_ptr and hold their
 * own copies of the rules, so both outlive the call that registered them. A request is counted,
 * handed to HandleBackendRequest and turned into an ApiAnswer.
 */
#include "server/backend_routes.h"

#include <sodium.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/text/guid_text.h"
#include "server/sessions.h"
#include "service_logic/backend/backend_service.h"

namespace server {
namespace {

namespace backend = service_logic::backend;

// A random GUID in its 36-character lower-case text form.
std::string NewPlayerId() {
  // randombytes_buf relies on sodium_init, which RegisterBackendRoutes runs before it adds a
  // route.
  std::array<std::uint8_t, 16> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  return base::text::GuidText(bytes);
}

// Whatever is not the inventory read counts as a write, so an operation added to kAll raises
// refusedBackendWrites when refused unless it is named here.
bool Writes(const std::string& operation) { return operation != backend::operations::kGetUserInventory; }

}  // namespace

bool RegisterBackendRoutes(Api& api, Metrics& metrics, const std::filesystem::path& databaseFile, bool developer,
                           const LogSink& log) {
  backend::BackendRules rules;
  rules.allowAdd = developer;
  rules.accountKeyOf = [](const std::string& customId) { return OwnerKeyOf(customId); };
  rules.loginMustMatchCaller = true;
  auto store = std::make_shared<backend::TitledStore>(databaseFile);
  if (auto error = store->Ready(rules.titleId)) {
    if (log) log("game back-end: " + error->Report());
    return false;
  }
  // sodium_init returns 1 when libsodium is already running, so only a negative result is a
  // failure.
  if (sodium_init() < 0) {
    if (log) log("game back-end: libsodium cannot start");
    return false;
  }
  api.OnSessionOpened([store, rules, log](const std::string& identity, const std::string& owner) {
    auto error = store->Ready(rules.titleId);
    if (!error) {
      const auto moved = store->Records().MoveAccount(identity, owner);
      if (!moved.ok) error = moved.error;
    }
    if (error && log) log("game back-end: " + error->Report());
  });
  for (const char* operation : backend::operations::kAll)
    api.Route(std::string("/v1/backend/") + operation,
              [store, rules, &metrics, name = std::string(operation)](const ApiRequest& request) {
                // The metrics are captured by reference and must outlive the Api that holds this
                // handler.
                ++metrics.backendRequests;
                const bool login = name == backend::operations::kLoginWithCustomId;
                // A login alone brings a fresh player id; the other operations pass an empty one.
                const auto answer = backend::HandleBackendRequest(
                    *store, rules, {name, request.body, request.owner, login ? NewPlayerId() : ""});
                if (answer.ok) return ApiAnswer::Ok(answer.value);
                if (Writes(name)) ++metrics.refusedBackendWrites;
                return ApiAnswer::ServiceError(answer.error.code, answer.error.message);
              });
  if (log) log(std::string("game back-end at POST /v1/backend/...") + (developer ? ", developer requests served" : ""));
  return true;
}

}  // namespace server
