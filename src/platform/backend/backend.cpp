#include "platform/backend/backend.h"

#include <chrono>
#include <optional>

#include "base/reset/global_reset.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "service_logic/backend/store.h"

namespace platform::backend {

// The worker's side: the database connection and the logged-in player.
struct BackendConnection {
  explicit BackendConnection(std::filesystem::path databaseFile) : file(std::move(databaseFile)) {}

  std::filesystem::path file;
  Store store;
  std::string claimedTitle;
  std::string playerId;

  // Opens the database when it is not open yet and makes sure it serves `titleId`.
  std::optional<Error> Ready(const std::string& titleId) {
    if (!store.IsOpen()) {
      if (auto error = store.Open(file, Store::OpenMode::CreateIfMissing)) return error;
      claimedTitle.clear();
    }
    if (claimedTitle == titleId) return std::nullopt;
    if (auto error = store.ClaimTitle(titleId)) return error;
    claimedTitle = titleId;
    return std::nullopt;
  }
};

namespace {

using Connection = BackendConnection;

std::int64_t UnixSecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Outcome<LoginResult> Login(Connection& c, const TitleSettings& title, const std::string& customId, bool createAccount,
                           const std::string& newPlayerId) {
  using Result = Outcome<LoginResult>;
  if (customId.empty() || customId.size() > Backend::kMaxCustomIdLength)
    return Result::Failure(errors::kInvalidArgument, "the custom id must have 1 to 100 characters");
  if (auto error = c.Ready(title.titleId)) return Result::Failure(*error);
  auto outcome =
      c.store.Login(customId, createAccount, newPlayerId, title.currencyCode, title.initialBalance, UnixSecondsNow());
  if (outcome.ok) c.playerId = outcome.value.playFabId;
  return outcome;
}

Outcome<Balances> ReadInventory(Connection& c, const TitleSettings& title) {
  using Result = Outcome<Balances>;
  if (c.playerId.empty()) return Result::Failure(errors::kNotLoggedIn, "log in first");
  if (auto error = c.Ready(title.titleId)) return Result::Failure(*error);
  return c.store.ReadBalances(c.playerId);
}

// Adds `sign` * `amount` to the logged-in player's purse of `code`.
Outcome<ModifyResult> ChangeBalance(Connection& c, const TitleSettings& title, const std::string& code, int amount,
                                    int sign, const std::string& requestId = "") {
  using Result = Outcome<ModifyResult>;
  if (amount <= 0) return Result::Failure(errors::kInvalidArgument, "the amount must be greater than zero");
  if (code != title.currencyCode)
    return Result::Failure(errors::kUnknownCurrency, "the title has no virtual currency " + code);
  if (c.playerId.empty()) return Result::Failure(errors::kNotLoggedIn, "log in first");
  if (auto error = c.Ready(title.titleId)) return Result::Failure(*error);
  return c.store.ChangeBalance(c.playerId, code, sign * amount, requestId);
}

Outcome<bool> Settle(Connection& c, const TitleSettings& title, const std::string& requestId) {
  using Result = Outcome<bool>;
  if (requestId.empty()) return Result::Failure(errors::kInvalidArgument, "the request id is empty");
  if (c.playerId.empty()) return Result::Failure(errors::kNotLoggedIn, "log in first");
  if (auto error = c.Ready(title.titleId)) return Result::Failure(*error);
  return c.store.SettlePayment(c.playerId, requestId);
}

}  // namespace

Backend::Backend(std::filesystem::path databaseFile)
    : databaseFile_(std::move(databaseFile)),
      queue_(std::make_unique<RequestQueue<BackendConnection>>(databaseFile_)) {}

Backend::~Backend() = default;

void Backend::LoginWithCustomId(const std::string& customId, bool createAccount, LoginCallback onSuccess,
                                ErrorCallback onError) {
  // Player ids come from the engine's GUID source, on the main thread.
  const std::string newPlayerId = createAccount ? engine::Guid::NewGuid() : std::string();
  queue_->Request<LoginResult>([title = TitleSettings::Current(), customId, createAccount, newPlayerId](
                                   Connection& c) { return Login(c, title, customId, createAccount, newPlayerId); },
                               std::move(onSuccess), std::move(onError));
}

void Backend::GetUserInventory(BalancesCallback onSuccess, ErrorCallback onError) {
  queue_->Request<Balances>([title = TitleSettings::Current()](Connection& c) { return ReadInventory(c, title); },
                            std::move(onSuccess), std::move(onError));
}

void Backend::SubtractUserVirtualCurrency(const std::string& code, int amount, ModifyCallback onSuccess,
                                          ErrorCallback onError) {
  SubtractUserVirtualCurrency(code, amount, "", std::move(onSuccess), std::move(onError));
}

void Backend::SubtractUserVirtualCurrency(const std::string& code, int amount, const std::string& requestId,
                                          ModifyCallback onSuccess, ErrorCallback onError) {
  queue_->Request<ModifyResult>([title = TitleSettings::Current(), code, amount, requestId](
                                    Connection& c) { return ChangeBalance(c, title, code, amount, -1, requestId); },
                                std::move(onSuccess), std::move(onError));
}

void Backend::SettlePayment(const std::string& requestId, SettleCallback onSuccess, ErrorCallback onError) {
  queue_->Request<bool>(
      [title = TitleSettings::Current(), requestId](Connection& c) { return Settle(c, title, requestId); },
      std::move(onSuccess), std::move(onError));
}

void Backend::AddUserVirtualCurrency([[maybe_unused]] const std::string& code, [[maybe_unused]] int amount,
                                     ModifyCallback onSuccess, ErrorCallback onError) {
#ifdef LEXIQUOR_DEVELOPER_BUILD
  std::function<Outcome<ModifyResult>(Connection&)> work = [title = TitleSettings::Current(), code,
                                                            amount](Connection& c) {
    return ChangeBalance(c, title, code, amount, +1);
  };
#else
  std::function<Outcome<ModifyResult>(Connection&)> work = [](Connection&) {
    return Outcome<ModifyResult>::Failure(errors::kNotAllowed, "adding virtual currency is for developer builds only");
  };
#endif
  queue_->Request<ModifyResult>(std::move(work), std::move(onSuccess), std::move(onError));
}

void Backend::SetFailure(std::string code) { queue_->controls.failure = std::move(code); }
void Backend::SetLatencyFrames(int frames) { queue_->controls.latencyFrames = frames < 0 ? 0 : frames; }
void Backend::SetLatencySeconds(double seconds) { queue_->controls.latencySeconds = seconds < 0 ? 0 : seconds; }
void Backend::SetSilent(bool silent) { queue_->controls.silent = silent; }

void Backend::WaitIdle() { queue_->WaitIdle(); }
bool Backend::Flush(int maxFrames) { return queue_->Flush(maxFrames); }
bool Backend::FinishAnswers(double maxSeconds) { return queue_->FinishAnswers(maxSeconds); }
int Backend::PendingAnswers() const { return queue_->PendingAnswers(); }

namespace {

std::unique_ptr<Backend>& GameClient() {
  static std::unique_ptr<Backend> client;
  return client;
}

}  // namespace

bool FinishClientAnswers(double maxSeconds) {
  auto& client = GameClient();
  return !client || client->FinishAnswers(maxSeconds);
}

Backend& Client() {
  auto& client = GameClient();
  if (!client) client = std::make_unique<Backend>();
  return *client;
}

void CloseClient() { GameClient().reset(); }

}  // namespace platform::backend

namespace {
const base::GlobalReset kReset{base::ResetPhase::Workers, [] { platform::backend::CloseClient(); }};
}  // namespace
