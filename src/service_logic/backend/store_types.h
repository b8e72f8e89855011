#pragma once

#include <map>
#include <string>

// What the game back-end's store answers: results, and errors with a code and a message.
namespace service_logic::backend {

struct Error {
  std::string code;
  std::string message;

  // "code: message", the form the game writes to its log.
  std::string Report() const { return code + ": " + message; }
  // The request may succeed when it is sent again later.
  bool IsTransient() const;
};

// The codes of the errors the back-end answers with.
namespace errors {
inline constexpr const char* kAccountNotFound = "AccountNotFound";
inline constexpr const char* kInsufficientFunds = "InsufficientFunds";
inline constexpr const char* kNotAllowed = "NotAllowed";
inline constexpr const char* kNotLoggedIn = "NotLoggedIn";
inline constexpr const char* kInvalidArgument = "InvalidArgument";
inline constexpr const char* kUnknownCurrency = "UnknownCurrency";
inline constexpr const char* kBalanceOverflow = "BalanceOverflow";
inline constexpr const char* kTitleMismatch = "TitleMismatch";
inline constexpr const char* kDatabaseError = "DatabaseError";
// A payment's request id was settled as not applied; the request never applies.
inline constexpr const char* kPaymentVoided = "PaymentVoided";
// Another connection held the database's lock for longer than the busy timeout.
inline constexpr const char* kDatabaseBusy = "DatabaseBusy";
// The server could not be reached or did not answer in time: a request may or may not have
// reached it.
inline constexpr const char* kServerUnreachable = "ServerUnreachable";
}  // namespace errors

inline bool Error::IsTransient() const { return code == errors::kDatabaseBusy || code == errors::kServerUnreachable; }

struct LoginResult {
  std::string playFabId;
  bool newlyCreated = false;
};

// Balances of the player's virtual currencies by currency code.
using Balances = std::map<std::string, int>;

struct ModifyResult {
  std::string code;  // the currency changed
  int balance = 0;   // its balance afterwards
  int change = 0;    // the amount added (negative for a subtraction)
};

// A value or the error that took its place.
template <class T>
struct Outcome {
  bool ok = false;
  T value{};
  Error error;

  static Outcome Success(T v) { return {true, std::move(v), {}}; }
  static Outcome Failure(std::string code, std::string message) {
    return {false, T{}, Error{std::move(code), std::move(message)}};
  }
  static Outcome Failure(Error e) { return {false, T{}, std::move(e)}; }
};

}  // namespace service_logic::backend
