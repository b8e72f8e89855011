/*
 * Turns the game's back-end calls into named JSON requests and runs them on a worker thread,
 * against a local database or a link to a server. Each request goes through Send, which captures
 * rules and arguments on the calling thread and queues a closure; the worker passes it to
 * BackendConnection::Call, and the JSON answer is read into a typed result before the queue posts
 * it back. The login lives in the connection, so order matters: a login must be sent before the
 * requests that depend on it. One shared client for the game is opened at first use and closed by
 * a global reset.
 */
#include "platform/backend/backend.h"

#include <optional>

#include "base/environment/environment.h"
#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "platform/net/service_link.h"
#include "service_logic/backend/backend_json.h"

namespace platform::backend {

// The worker's side: the database and the custom id logged in, or the link to the server.
struct BackendConnection {
  // The constructors engage either `local` or `server`; Call looks only at `local` to tell which
  // side it is on.
  explicit BackendConnection(std::filesystem::path databaseFile) : local(std::in_place, std::move(databaseFile)) {}
  explicit BackendConnection(net::ServerAddress address) : server(std::move(address)) {}

  Outcome<nlohmann::json> Call(const BackendRules& rules, const BackendRequest& request) {
    const bool login = request.operation == operations::kLoginWithCustomId;
    if (local) {
      // The caller is filled in when the request runs, not when it is queued, because a login
      // queued before it may have changed the account in between.
      BackendRequest asCaller = request;
      asCaller.caller = loggedIn;
      auto answer = HandleBackendRequest(*local, rules, asCaller);
      // Only a successful login changes the account; after a refused one the previous account
      // stays logged in.
      if (answer.ok && login) loggedIn = LoginAccountKey(rules, request.arguments);
      return answer;
    }
    if (login) {
      // The session is the device's: another custom id opens one of its own.
      const std::string identity = request.arguments.value("customId", "");
      // The same id again keeps the open link. A different id replaces it before the server has
      // answered, so the new link stays even when that login is refused.
      if (!link || identity != linkIdentity) {
        link = std::make_unique<net::ServiceLink>(*server, [identity] { return std::string(identity); });
        linkIdentity = identity;
      }
    }
    // Until the first login there is no link, so the request is refused here without a call.
    if (!link) return Outcome<nlohmann::json>::Failure(errors::kNotLoggedIn, "log in first");
    const auto answer = link->Call("/v1/backend/" + request.operation, request.arguments);
    switch (answer.kind) {
      case net::ServiceAnswer::Kind::Ok: return Outcome<nlohmann::json>::Success(answer.result);
      case net::ServiceAnswer::Kind::Refused: return Outcome<nlohmann::json>::Failure(answer.code, answer.message);
      case net::ServiceAnswer::Kind::Unreachable: break;
    }
    // Only Unreachable gets here; the other kinds return inside the switch.
    return Outcome<nlohmann::json>::Failure(errors::kServerUnreachable, answer.message);
  }

  std::optional<TitledStore> local;
  // Account key of the last successful local login, empty before it.
  std::string loggedIn;
  std::optional<net::ServerAddress> server;
  std::unique_ptr<net::ServiceLink> link;
  std::string linkIdentity;
};

namespace {

// What the game's own client decides; a server decides for itself.
BackendRules GameRules() {
  BackendRules rules;
  // One copy taken under the settings' lock, so the three values belong together even if another
  // thread calls Use meanwhile.
  const TitleSettings title = TitleSettings::Current();
  rules.titleId = title.titleId;
  rules.currencyCode = title.currencyCode;
  rules.initialBalance = title.initialBalance;
#ifdef LEXIQUOR_DEVELOPER_BUILD
  rules.allowAdd = true;
#endif
  return rules;
}

nlohmann::json PurseChange(const std::string& code, int amount) { return {{"code", code}, {"amount", amount}}; }

}  // namespace

// The queue gets a copy of the path, since DatabaseFile() goes on returning the member.
Backend::Backend(std::filesystem::path databaseFile)
    : databaseFile_(std::move(databaseFile)),
      queue_(std::make_unique<RequestQueue<BackendConnection>>(databaseFile_)) {}

Backend::Backend(net::ServerAddress server)
    : queue_(std::make_unique<RequestQueue<BackendConnection>>(std::move(server))) {}

// Can block: the queue's destructor joins the worker, which first runs whatever is still queued.
Backend::~Backend() = default;

// `read` runs on the worker and turns the JSON of a successful answer into T. It returns an
// Outcome itself, so an answer that was Ok can still reach onError.
template <class T>
void Backend::Send(std::string operation, nlohmann::json arguments, Outcome<T> (*read)(const nlohmann::json&),
                   std::function<void(const T&)> onSuccess, ErrorCallback onError, std::string newPlayerId) {
  queue_->Request<T>(
      [rules = GameRules(),
       request = BackendRequest{std::move(operation), std::move(arguments), "", std::move(newPlayerId)},
       read](BackendConnection& c) {
        const auto answer = c.Call(rules, request);
        return answer.ok ? read(answer.value) : Outcome<T>::Failure(answer.error);
      },
      std::move(onSuccess), std::move(onError));
}

// A new id is made for every login that may create an account, before it is known whether one
// exists. It travels beside the arguments, and Call sends a server only the arguments, so the id
// serves the local store alone.
void Backend::LoginWithCustomId(const std::string& customId, bool createAccount, LoginCallback onSuccess,
                                ErrorCallback onError) {
  // Player ids come from the engine's GUID source, on the main thread.
  std::string newPlayerId = createAccount ? engine::Guid::NewGuid() : std::string();
  Send<LoginResult>(operations::kLoginWithCustomId, {{"customId", customId}, {"createAccount", createAccount}},
                    json_form::ReadLogin, std::move(onSuccess), std::move(onError), std::move(newPlayerId));
}

void Backend::GetUserInventory(BalancesCallback onSuccess, ErrorCallback onError) {
  Send<Balances>(operations::kGetUserInventory, nlohmann::json::object(), json_form::ReadBalances, std::move(onSuccess),
                 std::move(onError));
}

void Backend::SubtractUserVirtualCurrency(const std::string& code, int amount, ModifyCallback onSuccess,
                                          ErrorCallback onError) {
  Send<ModifyResult>(operations::kSubtractUserVirtualCurrency, PurseChange(code, amount), json_form::ReadModify,
                     std::move(onSuccess), std::move(onError));
}

void Backend::SubtractUserVirtualCurrency(const std::string& code, int amount, const std::string& requestId,
                                          ModifyCallback onSuccess, ErrorCallback onError) {
  auto arguments = PurseChange(code, amount);
  // This key is all that sets the request apart from a plain subtraction; operation and reader are
  // the same.
  arguments["requestId"] = requestId;
  Send<ModifyResult>(operations::kSubtractUserVirtualCurrency, std::move(arguments), json_form::ReadModify,
                     std::move(onSuccess), std::move(onError));
}

void Backend::SettlePayment(const std::string& requestId, SettleCallback onSuccess, ErrorCallback onError) {
  Send<bool>(operations::kSettlePayment, {{"requestId", requestId}}, json_form::ReadSettled, std::move(onSuccess),
             std::move(onError));
}

void Backend::AddUserVirtualCurrency(const std::string& code, int amount, ModifyCallback onSuccess,
                                     ErrorCallback onError) {
  Send<ModifyResult>(operations::kAddUserVirtualCurrency, PurseChange(code, amount), json_form::ReadModify,
                     std::move(onSuccess), std::move(onError));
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

// Held in a function-local static, built at the first call, so it does not depend on the order in
// which files initialise their globals. Null means closed.
std::unique_ptr<Backend>& GameClient() {
  static std::unique_ptr<Backend> client;
  return client;
}

}  // namespace

// With no client open there is nothing to wait for: it returns true and does not open one.
bool FinishClientAnswers(double maxSeconds) {
  auto& client = GameClient();
  return !client || client->FinishAnswers(maxSeconds);
}

Backend& Client() {
  auto& client = GameClient();
  if (client) return *client;
  // Read only while no client is open, so a changed setting takes effect after CloseClient.
  if (const auto setting = base::environment::Variable(kServerSetting)) {
    auto parsed = net::ParseServerAddress(*setting);
    if (!parsed.address) {
      // Never the local purse in its place: the requests fail until the setting is right.
      base::log::Error("[Backend] LEXIQUOR_SERVER を使えません: " + parsed.error);
      // A default-made address lets the dereference below work, so this branch also ends in a
      // client of a server.
      parsed.address.emplace();
    } else {
      base::log::Info("[Backend] サーバーのバックエンドを使います: " + net::Describe(*parsed.address));
    }
    client = std::make_unique<Backend>(std::move(*parsed.address));
  } else {
    client = std::make_unique<Backend>();
  }
  return *client;
}

// Waits for the worker through Backend's destructor, and references obtained from Client() dangle
// afterwards.
void CloseClient() { GameClient().reset(); }

}  // namespace platform::backend

namespace {
const base::GlobalReset kReset{base::ResetPhase::Workers, [] { platform::backend::CloseClient(); }};
}  // namespace
