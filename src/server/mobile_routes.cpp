/*
 * Opens the mobile store and registers a handler for each mobile operation, plus a hook that files
 * older records under a new session's owner key. The store is shared by all of these closures and
 * lives as long as they do. A request looks up its caller's issuer code first and then goes to
 * HandleMobileRequest.
 */
#include "server/mobile_routes.h"

#include <sodium.h>

#include <array>
#include <memory>
#include <string>

#include "service_logic/mobile_backend/mobile_service.h"
#include "service_logic/mobile_backend/mobile_store.h"
#include "service_logic/mobile_backend/transfer.h"

namespace server {
namespace {

namespace mobile = service_logic::mobile_backend;

// A new row's server id: 32 random hexadecimal digits.
std::string RandomObjectId() {
  std::array<unsigned char, 16> random{};
  randombytes_buf(random.data(), random.size());
  // Two digits for each of the 16 bytes, and the terminating zero that sodium_bin2hex writes.
  std::array<char, 33> hex{};
  sodium_bin2hex(hex.data(), hex.size(), random.data(), random.size());
  return hex.data();
}

}  // namespace

bool RegisterMobileRoutes(Api& api, Metrics& metrics, const std::filesystem::path& databaseFile, const LogSink& log) {
  auto store = std::make_shared<mobile::MobileStore>();
  if (auto error = store->Open(databaseFile, true)) {
    if (log) log("mobile back-end: " + error->Report());
    return false;
  }
  if (sodium_init() < 0) {
    if (log) log("mobile back-end: libsodium cannot start");
    return false;
  }
  api.OnSessionOpened([store, log](const std::string& identity, const std::string& owner) {
    if (auto error = store->FileUnderOwnerKey(identity, owner, mobile::transfer::CodeOf(identity)))
      if (log) log("mobile back-end: " + error->Report());
  });
  // The handler captures the name as a pointer, so the strings of kOperations must outlive the
  // routes.
  for (const char* operation : mobile::kOperations)
    api.Route(std::string("/v1/mobile/") + operation, [store, &metrics, operation](const ApiRequest& request) {
      ++metrics.mobileRequests;
      // Run on the spot, so a failed issuer lookup takes the same path as a refusal by the
      // service: it is counted if the operation writes, and answered with its code.
      auto outcome = [&] {
        const auto issuerCode = store->IssuerCodeOf(request.owner);
        if (!issuerCode.ok) return mobile::Outcome<nlohmann::json>::Failure(issuerCode.error);
        return mobile::HandleMobileRequest(*store, operation, mobile::Caller{request.owner, issuerCode.value},
                                           request.body, RandomObjectId());
      }();
      if (outcome.ok) return ApiAnswer::Ok(std::move(outcome.value));
      if (mobile::IsWrite(operation)) ++metrics.mobileRefusedWrites;
      return ApiAnswer::ServiceError(outcome.error.code, outcome.error.message);
    });
  return true;
}

}  // namespace server
