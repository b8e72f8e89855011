/*
 * Carries out one back-end request against the store and answers in JSON. HandleBackendRequest
 * picks a handler by the operation's name; the handler checks the arguments it uses, readies the
 * store, makes the store call and wraps the result. The first step that fails ends the request,
 * and its error is the answer. Records() is used only after TitledStore::Ready has succeeded:
 * Login calls it directly, the other handlers through CallerPlayer.
 */
#include "service_logic/backend/backend_service.h"

#include <chrono>
#include <climits>
#include <string_view>

#include "service_logic/backend/backend_json.h"

namespace service_logic::backend {
namespace {

using Answer = Outcome<nlohmann::json>;

std::int64_t UnixSecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Answer Invalid(const std::string& why) { return Answer::Failure(errors::kInvalidArgument, why); }

// The type of the value selects the json_form::Of overload. Settle has a plain bool, so it calls
// OfSettled itself.
template <class T>
Answer AsJson(const Outcome<T>& outcome) {
  if (!outcome.ok) return Answer::Failure(outcome.error);
  return Answer::Success(json_form::Of(outcome.value));
}

// The field `name` as a text, or nothing when absent or of another type.
std::optional<std::string> TextField(const nlohmann::json& arguments, const char* name) {
  const auto found = arguments.find(name);
  if (found == arguments.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// The field `name` as an int, or nothing when absent, not a whole number or out of range.
std::optional<int> IntField(const nlohmann::json& arguments, const char* name) {
  const auto found = arguments.find(name);
  if (found == arguments.end() || !found->is_number_integer()) return std::nullopt;
  // Unsigned values are compared as unsigned first. Read as a signed 64-bit number,
  // 18446744073709551615 would come out as -1 and pass the range test below.
  if (found->is_number_unsigned()) {
    if (found->get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
    return found->get<int>();
  }
  const auto value = found->get<std::int64_t>();
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// The caller's player id, once the store is ready.
Outcome<std::string> CallerPlayer(TitledStore& store, const BackendRules& rules, const std::string& caller) {
  using Result = Outcome<std::string>;
  // An empty caller is turned away before the store is opened or created.
  if (caller.empty()) return Result::Failure(errors::kNotLoggedIn, "log in first");
  if (auto error = store.Ready(rules.titleId)) return Result::Failure(*error);
  auto player = store.Records().PlayerIdOf(caller);
  // Only a missing account is reported as not logged in; other store errors pass through
  // unchanged.
  if (!player.ok && player.error.code == errors::kAccountNotFound)
    return Result::Failure(errors::kNotLoggedIn, "no account is logged in; log in first");
  return player;
}

Answer Login(TitledStore& store, const BackendRules& rules, const BackendRequest& request) {
  const auto customId = TextField(request.arguments, "customId");
  const auto create = request.arguments.find("createAccount");
  // size() counts bytes, so an id with non-ASCII letters in UTF-8 reaches the limit with fewer
  // characters.
  if (!customId || customId->empty() || customId->size() > static_cast<std::size_t>(kMaxCustomIdLength))
    return Invalid("the custom id must have 1 to 100 characters");
  if (create == request.arguments.end() || !create->is_boolean()) return Invalid("createAccount must be true or false");
  // The key, not the raw custom id, is compared with the caller and given to the store. With
  // loginMustMatchCaller set, the caller must therefore already be in the form accountKeyOf
  // produces; without it, Login does not look at the caller.
  const std::string key = LoginAccountKey(rules, request.arguments);
  if (rules.loginMustMatchCaller && key != request.caller)
    return Answer::Failure(errors::kNotAllowed, "the custom id is not the one this session was opened for");
  if (auto error = store.Ready(rules.titleId)) return Answer::Failure(*error);
  return AsJson(store.Records().Login(key, create->get<bool>(), request.newPlayerId, rules.currencyCode,
                                      rules.initialBalance, UnixSecondsNow()));
}

Answer Inventory(TitledStore& store, const BackendRules& rules, const BackendRequest& request) {
  const auto player = CallerPlayer(store, rules, request.caller);
  if (!player.ok) return Answer::Failure(player.error);
  return AsJson(store.Records().ReadBalances(player.value));
}

// Adds `sign` * amount to the caller's purse of the argument's code.
Answer ChangeBalance(TitledStore& store, const BackendRules& rules, const BackendRequest& request, int sign) {
  const auto amount = IntField(request.arguments, "amount");
  const auto code = TextField(request.arguments, "code");
  // An absent request id becomes an empty text and is passed on, while one of another type, null
  // included, gives nothing and is refused below.
  const auto requestId = request.arguments.contains("requestId") ? TextField(request.arguments, "requestId")
                                                                 : std::optional<std::string>("");
  // Only the sign parameter may set the direction: amount 30 with sign -1 changes the purse by
  // -30. As the amount lies between 1 and INT_MAX, the product cannot overflow.
  if (!amount || *amount <= 0) return Invalid("the amount must be greater than zero");
  if (!requestId) return Invalid("the request id must be a text");
  // A missing code gets this same error, with an empty name at the end of the message.
  if (!code || *code != rules.currencyCode)
    return Answer::Failure(errors::kUnknownCurrency, "the title has no virtual currency " + code.value_or(""));
  const auto player = CallerPlayer(store, rules, request.caller);
  if (!player.ok) return Answer::Failure(player.error);
  return AsJson(store.Records().ChangeBalance(player.value, *code, sign * *amount, *requestId));
}

Answer Settle(TitledStore& store, const BackendRules& rules, const BackendRequest& request) {
  const auto requestId = TextField(request.arguments, "requestId");
  // Unlike in ChangeBalance, the id is required here, since it alone tells which of the player's
  // payments to settle.
  if (!requestId || requestId->empty()) return Invalid("the request id is empty");
  const auto player = CallerPlayer(store, rules, request.caller);
  if (!player.ok) return Answer::Failure(player.error);
  const auto settled = store.Records().SettlePayment(player.value, *requestId);
  if (!settled.ok) return Answer::Failure(settled.error);
  return Answer::Success(json_form::OfSettled(settled.value));
}

}  // namespace

// Opens the file on first use and claims the title once per opening, so calling it on each request
// costs little. An error from either step is returned and the next call tries that step again.
std::optional<Error> TitledStore::Ready(const std::string& titleId) {
  if (!store_.IsOpen()) {
    if (auto error = store_.Open(file_, Store::OpenMode::CreateIfMissing)) return error;
    // A newly opened store has not been claimed through this object yet. Keeping the old title
    // would make the comparison below skip the claim.
    claimedTitle_.clear();
  }
  if (claimedTitle_ == titleId) return std::nullopt;
  if (auto error = store_.ClaimTitle(titleId)) return error;
  // Set only after the claim succeeds; otherwise a failed claim would count as done on the next
  // call.
  claimedTitle_ = titleId;
  return std::nullopt;
}

// Without accountKeyOf the custom id is itself the key. A missing or non-text id gives an empty
// key, which Login never reaches because it checks the id first.
std::string LoginAccountKey(const BackendRules& rules, const nlohmann::json& arguments) {
  const auto customId = TextField(arguments, "customId");
  if (!customId) return "";
  return rules.accountKeyOf ? rules.accountKeyOf(*customId) : *customId;
}

Outcome<nlohmann::json> HandleBackendRequest(TitledStore& store, const BackendRules& rules,
                                             const BackendRequest& request) {
  // Checked for every operation, even the inventory, which reads no arguments.
  if (!request.arguments.is_object()) return Invalid("the arguments must be a JSON object");
  const std::string_view operation = request.operation;
  if (operation == operations::kLoginWithCustomId) return Login(store, rules, request);
  if (operation == operations::kGetUserInventory) return Inventory(store, rules, request);
  // Subtracting and adding share one handler and differ only in the sign, so both keep the same
  // checks on amount, code and request id.
  if (operation == operations::kSubtractUserVirtualCurrency) return ChangeBalance(store, rules, request, -1);
  if (operation == operations::kSettlePayment) return Settle(store, rules, request);
  if (operation == operations::kAddUserVirtualCurrency) {
    // Tested before the arguments, so a title that forbids adding answers kNotAllowed even when
    // the amount is bad.
    if (!rules.allowAdd)
      return Answer::Failure(errors::kNotAllowed, "adding virtual currency is for developer builds only");
    return ChangeBalance(store, rules, request, +1);
  }
  // Names must match exactly, letter case included; anything else is an invalid argument and
  // leaves the store untouched.
  return Invalid("no operation " + request.operation);
}

}  // namespace service_logic::backend
