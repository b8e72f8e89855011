#pragma once

#include <nlohmann/json.hpp>

#include "service_logic/backend/store_types.h"

// The back-end's answers as JSON, the one form the request handler gives and both the game's
// own client and the server's link read.
namespace service_logic::backend::json_form {

nlohmann::json Of(const LoginResult& result);
nlohmann::json Of(const Balances& balances);
nlohmann::json Of(const ModifyResult& result);
nlohmann::json OfSettled(bool applied);

// The answer read back, or "BadReply" when it does not have the form above.
Outcome<LoginResult> ReadLogin(const nlohmann::json& value);
Outcome<Balances> ReadBalances(const nlohmann::json& value);
Outcome<ModifyResult> ReadModify(const nlohmann::json& value);
Outcome<bool> ReadSettled(const nlohmann::json& value);

}  // namespace service_logic::backend::json_form
