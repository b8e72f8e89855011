/*
 * Converts the back-end's results to JSON objects and reads them back, each reader expecting the
 * keys its writer sets. Readers check a field's presence and type before taking it out, so an
 * answer of the wrong shape becomes a failed Outcome. Fields they do not know are ignored. A key
 * changed on one side must change on the other.
 */
#include "service_logic/backend/backend_json.h"

#include <climits>

namespace service_logic::backend::json_form {
namespace {

constexpr const char* kBadReply = "BadReply";

// A fraction such as 5.0 is not an integer here. The limits are tested in 64 bits because get<int>
// would narrow 2147483648 silently.
bool IsInt(const nlohmann::json& value) {
  return value.is_number_integer() && value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
}

// T cannot be deduced from the argument, so each caller names it.
template <class T>
Outcome<T> Bad(const char* what) {
  return Outcome<T>::Failure(kBadReply, std::string("the back-end's answer has no valid ") + what);
}

}  // namespace

nlohmann::json Of(const LoginResult& result) {
  return {{"playFabId", result.playFabId}, {"newlyCreated", result.newlyCreated}};
}

nlohmann::json Of(const Balances& balances) { return {{"balances", balances}}; }

nlohmann::json Of(const ModifyResult& result) {
  return {{"code", result.code}, {"balance", result.balance}, {"change", result.change}};
}

nlohmann::json OfSettled(bool applied) { return {{"applied", applied}}; }

Outcome<LoginResult> ReadLogin(const nlohmann::json& value) {
  // The contains tests must come first: operator[] on a const object requires the key to exist.
  if (!value.is_object() || !value.contains("playFabId") || !value["playFabId"].is_string() ||
      !value.contains("newlyCreated") || !value["newlyCreated"].is_boolean())
    return Bad<LoginResult>("login");
  return Outcome<LoginResult>::Success({value["playFabId"].get<std::string>(), value["newlyCreated"].get<bool>()});
}

Outcome<Balances> ReadBalances(const nlohmann::json& value) {
  if (!value.is_object() || !value.contains("balances") || !value["balances"].is_object())
    return Bad<Balances>("balances");
  Balances balances;
  // One bad balance fails the whole answer, with no partial result; an empty object gives empty
  // balances.
  for (const auto& [code, balance] : value["balances"].items()) {
    if (!IsInt(balance)) return Bad<Balances>("balances");
    balances[code] = balance.get<int>();
  }
  return Outcome<Balances>::Success(std::move(balances));
}

Outcome<ModifyResult> ReadModify(const nlohmann::json& value) {
  if (!value.is_object() || !value.contains("code") || !value["code"].is_string() || !value.contains("balance") ||
      !IsInt(value["balance"]) || !value.contains("change") || !IsInt(value["change"]))
    return Bad<ModifyResult>("change");
  return Outcome<ModifyResult>::Success(
      {value["code"].get<std::string>(), value["balance"].get<int>(), value["change"].get<int>()});
}

Outcome<bool> ReadSettled(const nlohmann::json& value) {
  if (!value.is_object() || !value.contains("applied") || !value["applied"].is_boolean())
    return Bad<bool>("settlement");
  return Outcome<bool>::Success(value["applied"].get<bool>());
}

}  // namespace service_logic::backend::json_form
