#pragma once

#include <filesystem>

#include "server/api.h"
#include "server/log.h"
#include "server/metrics.h"

namespace server {

// Serves the game back-end's operations (service_logic::backend::operations::kAll) at
// POST /v1/backend/<operation> on the store in `databaseFile`, one short transaction at a time on
// the serving thread, each committed to disk before its answer. Accounts are filed under the
// session's owner key, and a login must name the identity the session was opened for; when a
// session opens, an account an earlier database filed under the identity itself moves to the
// key. AddUserVirtualCurrency is served only when `developer` is set. False, with the reason
// logged, when the database cannot be opened.
bool RegisterBackendRoutes(Api& api, Metrics& metrics, const std::filesystem::path& databaseFile, bool developer,
                           const LogSink& log);

}  // namespace server
