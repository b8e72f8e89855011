#include "platform/backend/backend.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "platform/backend/store.h"
#include "platform/engine/engine.h"
#include "platform/engine/global_reset.h"
#include "platform/engine/random.h"

namespace platform::backend {
namespace {

constexpr double kTimeEpsilon = 1e-9;

// The worker's side: the database connection and the logged-in player.
struct Connection {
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

std::int64_t UnixSecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// What the main loop runs as the answer: the success or the error callback with its value.
// Both callbacks travel with it, so they are released on the main thread.
template <class T>
std::function<void()> Answer(Outcome<T> outcome, std::function<void(const T&)> onSuccess, ErrorCallback onError) {
  return [outcome = std::move(outcome), onSuccess = std::move(onSuccess), onError = std::move(onError)] {
    if (outcome.ok) {
      if (onSuccess) onSuccess(outcome.value);
    } else if (onError) {
      onError(outcome.error);
    }
  };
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
                                    int sign) {
  using Result = Outcome<ModifyResult>;
  if (amount <= 0) return Result::Failure(errors::kInvalidArgument, "the amount must be greater than zero");
  if (code != title.currencyCode)
    return Result::Failure(errors::kUnknownCurrency, "the title has no virtual currency " + code);
  if (c.playerId.empty()) return Result::Failure(errors::kNotLoggedIn, "log in first");
  if (auto error = c.Ready(title.titleId)) return Result::Failure(*error);
  return c.store.ChangeBalance(c.playerId, code, sign * amount);
}

}  // namespace

struct Backend::Job {
  using Work = std::function<std::function<void()>(Connection&)>;
  explicit Job(Work work) : run(std::move(work)) {}

  // Runs on the worker; gives what the main loop runs as the answer.
  Work run;
  std::function<void()> answer;
  int framesLeft = 0;
  double deliverAt = 0;  // engine::Time::UnscaledNow() from which the answer may arrive
};

struct Backend::Shared {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<std::shared_ptr<Job>> queue;
  bool busy = false;
  bool stopping = false;
  // Set before the worker stops: answers still to come are dropped.
  std::atomic<bool> closed{false};
  std::atomic<int> pendingAnswers{0};
};

Backend::Backend(std::filesystem::path databaseFile)
    : databaseFile_(std::move(databaseFile)), shared_(std::make_shared<Shared>()) {
  worker_ = std::thread(&Backend::RunWorker, shared_, databaseFile_);
}

Backend::~Backend() {
  shared_->closed = true;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->wake.notify_all();
  worker_.join();
}

void Backend::RunWorker(std::shared_ptr<Shared> shared, std::filesystem::path databaseFile) {
  Connection connection{std::move(databaseFile), {}, {}, {}};
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(shared->mutex);
      shared->wake.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
      if (shared->queue.empty()) break;
      job = std::move(shared->queue.front());
      shared->queue.pop_front();
      shared->busy = true;
    }
    job->answer = job->run(connection);
    job->run = nullptr;
    if (!shared->closed) engine::Engine::Post([shared, job] { Arrive(shared, job); });
    {
      std::lock_guard lock(shared->mutex);
      shared->busy = false;
    }
    shared->idle.notify_all();
  }
}

void Backend::Arrive(std::shared_ptr<Shared> shared, std::shared_ptr<Job> job) {
  if (shared->closed) return;
  const bool framesDue = job->framesLeft <= 0;
  const bool timeDue = engine::Time::UnscaledNow() + kTimeEpsilon >= job->deliverAt;
  if (!framesDue || !timeDue) {
    if (!framesDue) --job->framesLeft;
    engine::Engine::Post([shared, job] { Arrive(shared, job); });
    return;
  }
  --shared->pendingAnswers;
  auto answer = std::move(job->answer);
  if (answer) answer();
}

void Backend::Send(Job job) {
  if (controls_.silent) return;
  job.framesLeft = controls_.latencyFrames;
  job.deliverAt = engine::Time::UnscaledNow() + controls_.latencySeconds;
  ++shared_->pendingAnswers;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->queue.push_back(std::make_shared<Job>(std::move(job)));
  }
  shared_->wake.notify_one();
}

namespace {

// The worker's part of a request: `work`, unless the service is set to fail.
template <class T, class Work>
std::function<std::function<void()>(Connection&)> Run(std::string failure, Work work,
                                                      std::function<void(const T&)> onSuccess, ErrorCallback onError) {
  return [failure = std::move(failure), work = std::move(work), onSuccess = std::move(onSuccess),
          onError = std::move(onError)](Connection& c) mutable {
    Outcome<T> outcome =
        failure.empty() ? work(c) : Outcome<T>::Failure(failure, "the service failed to handle the request");
    return Answer(std::move(outcome), std::move(onSuccess), std::move(onError));
  };
}

}  // namespace

void Backend::LoginWithCustomId(const std::string& customId, bool createAccount, LoginCallback onSuccess,
                                ErrorCallback onError) {
  // Player ids come from the engine's GUID source, on the main thread.
  const std::string newPlayerId = createAccount ? engine::Guid::NewGuid() : std::string();
  auto work = [title = TitleSettings::Current(), customId, createAccount, newPlayerId](Connection& c) {
    return Login(c, title, customId, createAccount, newPlayerId);
  };
  Send(Job(Run<LoginResult>(controls_.failure, std::move(work), std::move(onSuccess), std::move(onError))));
}

void Backend::GetUserInventory(BalancesCallback onSuccess, ErrorCallback onError) {
  auto work = [title = TitleSettings::Current()](Connection& c) { return ReadInventory(c, title); };
  Send(Job(Run<Balances>(controls_.failure, std::move(work), std::move(onSuccess), std::move(onError))));
}

void Backend::SubtractUserVirtualCurrency(const std::string& code, int amount, ModifyCallback onSuccess,
                                          ErrorCallback onError) {
  auto work = [title = TitleSettings::Current(), code, amount](Connection& c) {
    return ChangeBalance(c, title, code, amount, -1);
  };
  Send(Job(Run<ModifyResult>(controls_.failure, std::move(work), std::move(onSuccess), std::move(onError))));
}

void Backend::AddUserVirtualCurrency([[maybe_unused]] const std::string& code, [[maybe_unused]] int amount,
                                     ModifyCallback onSuccess, ErrorCallback onError) {
#ifdef LEXIQUOR_DEVELOPER_BUILD
  auto work = [title = TitleSettings::Current(), code, amount](Connection& c) {
    return ChangeBalance(c, title, code, amount, +1);
  };
#else
  auto work = [](Connection&) {
    return Outcome<ModifyResult>::Failure(errors::kNotAllowed, "adding virtual currency is for developer builds only");
  };
#endif
  Send(Job(Run<ModifyResult>(controls_.failure, std::move(work), std::move(onSuccess), std::move(onError))));
}

void Backend::SetFailure(std::string code) { controls_.failure = std::move(code); }
void Backend::SetLatencyFrames(int frames) { controls_.latencyFrames = frames < 0 ? 0 : frames; }
void Backend::SetLatencySeconds(double seconds) { controls_.latencySeconds = seconds < 0 ? 0 : seconds; }
void Backend::SetSilent(bool silent) { controls_.silent = silent; }

void Backend::WaitIdle() {
  std::unique_lock lock(shared_->mutex);
  shared_->idle.wait(lock, [&] { return shared_->queue.empty() && !shared_->busy; });
}

bool Backend::Flush(int maxFrames) {
  WaitIdle();
  for (int frame = 0; frame < maxFrames && PendingAnswers() > 0; ++frame) {
    engine::Engine::Step();
    // Answers may have sent new requests: let the worker finish them before the next frame.
    WaitIdle();
  }
  return PendingAnswers() == 0;
}

int Backend::PendingAnswers() const { return shared_->pendingAnswers; }

namespace {

std::unique_ptr<Backend>& GameClient() {
  static std::unique_ptr<Backend> client;
  return client;
}

}  // namespace

Backend& Client() {
  auto& client = GameClient();
  if (!client) client = std::make_unique<Backend>();
  return *client;
}

void CloseClient() { GameClient().reset(); }

}  // namespace platform::backend

namespace {
const engine::GlobalReset kReset{engine::ResetPhase::Workers, [] { platform::backend::CloseClient(); }};
}  // namespace
