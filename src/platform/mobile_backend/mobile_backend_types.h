#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/backend/backend_types.h"
#include "service_logic/mobile_backend/mobile_store_types.h"

// What the mobile back-end answers, as its store gives it, and the callbacks that hear it.
namespace platform::mobile_backend {

using namespace service_logic::mobile_backend;
using backend::ErrorCallback;

using RowsCallback = std::function<void(const std::vector<Row>&)>;
using RowCallback = std::function<void(const Row&)>;
using CountCallback = std::function<void(const std::int64_t&)>;
using BytesCallback = std::function<void(const Bytes&)>;
using DoneCallback = std::function<void(const Done&)>;

}  // namespace platform::mobile_backend
