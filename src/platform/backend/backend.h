#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/backend_types.h"
#include "platform/backend/request_queue.h"
#include "platform/backend/settings.h"
#include "platform/net/server_address.h"
#include "service_logic/backend/backend_service.h"

namespace platform::backend {

struct BackendConnection;

// A client of the game back-end: player accounts by custom id and their virtual-currency
// purses, kept in the SQLite database at one path. Several clients, in this process or in
// other game instances, may share the database as phones share a server. Made for a server
// instead, it sends the same requests to the server's back-end routes, with a session opened
// for the custom id it logs in with; a server it cannot reach answers "ServerUnreachable".
//
// Requests run in order on the client's own worker thread; every answer, success or error,
// arrives on the main loop through engine::Engine::Post, in a later frame. Callbacks may be
// empty. Call the requests and the test controls from the main thread only, and let the
// worker finish (WaitIdle) before engine::Engine::Reset.
class Backend {
 public:
  static constexpr int kMaxCustomIdLength = service_logic::backend::kMaxCustomIdLength;

  explicit Backend(std::filesystem::path databaseFile = DatabasePath());
  explicit Backend(net::ServerAddress server);
  // Finishes the requests already sent; their answers are dropped.
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // Empty for a client of a server.
  const std::filesystem::path& DatabaseFile() const { return databaseFile_; }

  // Logs in as the account of `customId`, creating it when there is none and
  // `createAccount` is set ("AccountNotFound" when there is none and it is not). The answer
  // tells whether this request created the account. The account stays logged in for the
  // requests below.
  void LoginWithCustomId(const std::string& customId, bool createAccount, LoginCallback onSuccess,
                         ErrorCallback onError);
  // The logged-in player's balances of every currency of the player's purses.
  void GetUserInventory(BalancesCallback onSuccess, ErrorCallback onError);
  // Takes `amount` (> 0) from the logged-in player's purse of `code`; refused with
  // "InsufficientFunds", changing nothing, when the balance is lower.
  void SubtractUserVirtualCurrency(const std::string& code, int amount, ModifyCallback onSuccess,
                                   ErrorCallback onError);
  // As above, under `requestId` (a GUID the client makes): the server applies a request id at
  // most once, and a repeat answers as the first did without taking the amount again.
  void SubtractUserVirtualCurrency(const std::string& code, int amount, const std::string& requestId,
                                   ModifyCallback onSuccess, ErrorCallback onError);
  // Whether the logged-in player's subtraction of `requestId` was applied; when it was not, the
  // server voids the id, so that the request never applies afterwards ("PaymentVoided").
  void SettlePayment(const std::string& requestId, SettleCallback onSuccess, ErrorCallback onError);
  // Adds `amount` (> 0). Developer builds only; other builds answer "NotAllowed".
  void AddUserVirtualCurrency(const std::string& code, int amount, ModifyCallback onSuccess, ErrorCallback onError);

  // Test controls, applied to the requests sent after the call.
  // Every request fails with this error code without touching the database; "" ends it.
  void SetFailure(std::string code);
  // Each answer arrives `frames` frames later than it would.
  void SetLatencyFrames(int frames);
  // Each answer arrives no earlier than `seconds` of real time after its request.
  void SetLatencySeconds(double seconds);
  // Requests are lost: they never reach the database and are never answered.
  void SetSilent(bool silent);

  // Blocks until the worker has finished every request sent so far.
  void WaitIdle();
  // Steps the engine, letting the worker finish before each frame, until every answer has
  // arrived, including those of requests that answers sent (at most `maxFrames` frames).
  // False when some answer is still on its way.
  bool Flush(int maxFrames = 60 * 60 * 10);
  // Answers still to arrive (lost requests do not count).
  int PendingAnswers() const;
  // Steps the engine on the real clock until every answer has arrived, for at most
  // `maxSeconds` of real time (a stop of the game waits so). False when some is still to come.
  bool FinishAnswers(double maxSeconds);

 private:
  template <class T>
  void Send(std::string operation, nlohmann::json arguments, Outcome<T> (*read)(const nlohmann::json&),
            std::function<void(const T&)> onSuccess, ErrorCallback onError, std::string newPlayerId = "");

  std::filesystem::path databaseFile_;
  std::unique_ptr<RequestQueue<BackendConnection>> queue_;
};

// The setting that sends the game's back-end requests to a server (ws://host:port or
// wss://host:port, as for the rooms); unset, the game uses DatabasePath().
inline constexpr const char* kServerSetting = "LEXIQUOR_SERVER";

// The game's client, opened at first use: on the server of LEXIQUOR_SERVER when it is set,
// else on DatabasePath(). Main thread only.
Backend& Client();
// FinishAnswers of the game's client, when it is open.
bool FinishClientAnswers(double maxSeconds);
// Closes the game's client, so that the next Client() opens DatabasePath() afresh (tests).
void CloseClient();

}  // namespace platform::backend
