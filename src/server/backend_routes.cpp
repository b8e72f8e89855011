#include "server/backend_routes.h"

#include <sodium.h>

#include <array>
#include <cstdio>

#include "server/sessions.h"

namespace server {
namespace {

namespace backend = platform::backend;

// A random GUID in its 36-character lower-case text form.
std::string NewPlayerId() {
  std::array<unsigned char, 16> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
    text += digits;
  }
  return text;
}

bool Writes(const std::string& operation) { return operation != backend::operations::kGetUserInventory; }

}  // namespace

BackendRoutes::BackendRoutes(const Config& config, Api& api, Metrics& metrics)
    : store_(config.database), metrics_(metrics) {
  rules_.allowAdd = config.developer;
  rules_.accountKeyOf = [](const std::string& customId) { return OwnerKeyOf(customId); };
  rules_.loginMustMatchCaller = true;
  for (const char* operation : backend::operations::kAll)
    api.Route(std::string("/v1/backend/") + operation,
              [this, name = std::string(operation)](const ApiRequest& request) { return Serve(name, request); });
  api.OnSessionOpened(
      [this](const std::string& identity, const std::string& owner) { MoveToOwnerKey(identity, owner); });
}

std::optional<std::string> BackendRoutes::Open() {
  if (sodium_init() < 0) return "libsodium cannot start";
  if (auto error = store_.Ready(rules_.title.titleId)) return error->Report();
  return std::nullopt;
}

ApiAnswer BackendRoutes::Serve(const std::string& operation, const ApiRequest& request) {
  ++metrics_.backendRequests;
  const bool login = operation == backend::operations::kLoginWithCustomId;
  const auto answer = backend::HandleBackendRequest(
      store_, rules_, {operation, request.body, request.owner, login ? NewPlayerId() : ""});
  if (answer.ok) return ApiAnswer::Ok(answer.value);
  if (Writes(operation)) ++metrics_.refusedBackendWrites;
  return ApiAnswer::ServiceError(answer.error.code, answer.error.message);
}

void BackendRoutes::MoveToOwnerKey(const std::string& identity, const std::string& owner) {
  if (store_.Ready(rules_.title.titleId)) return;
  store_.Records().MoveAccount(identity, owner);
}

}  // namespace server
