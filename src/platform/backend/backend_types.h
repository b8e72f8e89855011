#pragma once

#include <functional>

#include "service_logic/backend/store_types.h"

// What the game back-end answers, as the store gives it, and the callbacks that hear it.
namespace platform::backend {

using namespace service_logic::backend;

using ErrorCallback = std::function<void(const Error&)>;
using LoginCallback = std::function<void(const LoginResult&)>;
using BalancesCallback = std::function<void(const Balances&)>;
using ModifyCallback = std::function<void(const ModifyResult&)>;
// Whether a payment's request was applied.
using SettleCallback = std::function<void(const bool&)>;

}  // namespace platform::backend
