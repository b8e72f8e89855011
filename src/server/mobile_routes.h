#pragma once

#include <filesystem>

#include "server/api.h"
#include "server/log.h"
#include "server/metrics.h"

namespace server {

// Serves the mobile back-end's operations (service_logic::mobile_backend::kOperations) at
// POST /v1/mobile/<operation> on the store in `databaseFile`, one request at a time on the
// serving thread. The session's owner key makes the writes; when a session opens, what an
// earlier database filed under the device identity itself moves to the key. False, with the
// reason logged, when the database cannot be opened.
bool RegisterMobileRoutes(Api& api, Metrics& metrics, const std::filesystem::path& databaseFile, const LogSink& log);

}  // namespace server
