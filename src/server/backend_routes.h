#pragma once

#include <optional>
#include <string>

#include "platform/backend/backend_service.h"
#include "server/api.h"
#include "server/config.h"
#include "server/metrics.h"

namespace server {

// The game back-end at POST /v1/backend/<Operation>, one route per operation of the game's
// client, on the database of --db. Accounts are filed under the session's owner key, and a
// login must name the identity the session was opened for. Each request is one short
// transaction on the serving thread, committed to disk before the answer.
class BackendRoutes {
 public:
  BackendRoutes(const Config& config, Api& api, Metrics& metrics);
  BackendRoutes(const BackendRoutes&) = delete;
  BackendRoutes& operator=(const BackendRoutes&) = delete;

  // Opens the database; the reason when it cannot.
  std::optional<std::string> Open();

 private:
  ApiAnswer Serve(const std::string& operation, const ApiRequest& request);
  // An account a database written before filed under the identity itself moves to its owner key.
  void MoveToOwnerKey(const std::string& identity, const std::string& owner);

  platform::backend::TitledStore store_;
  platform::backend::BackendRules rules_;
  Metrics& metrics_;
};

}  // namespace server
