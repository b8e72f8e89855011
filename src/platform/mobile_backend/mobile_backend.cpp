#include "platform/mobile_backend/mobile_backend.h"

#include "base/reset/global_reset.h"
#include "platform/mobile_backend/object_id.h"
#include "service_logic/mobile_backend/mobile_store.h"

namespace platform::mobile_backend {

// The worker's side: the database connection, opened at the first request.
struct MobileConnection {
  explicit MobileConnection(std::filesystem::path databaseFile) : file(std::move(databaseFile)) {}

  std::filesystem::path file;
  MobileStore store;

  // Runs `work` on the open store.
  template <class T, class Work>
  Outcome<T> With(Work work) {
    if (!store.IsOpen())
      if (auto error = store.Open(file, true)) return Outcome<T>::Failure(*error);
    return work(store);
  }
};

MobileBackend::MobileBackend(std::filesystem::path databaseFile)
    : databaseFile_(std::move(databaseFile)),
      queue_(std::make_unique<backend::RequestQueue<MobileConnection>>(databaseFile_)) {}

MobileBackend::~MobileBackend() = default;

void MobileBackend::Find(const Query& query, RowsCallback onSuccess, ErrorCallback onError) {
  queue_->Request<std::vector<Row>>(
      [query, identity = identity_](MobileConnection& c) {
        return c.With<std::vector<Row>>([&](MobileStore& store) { return store.Find(query, identity); });
      },
      std::move(onSuccess), std::move(onError));
}

void MobileBackend::Count(const Query& query, CountCallback onSuccess, ErrorCallback onError) {
  queue_->Request<std::int64_t>(
      [query, identity = identity_](MobileConnection& c) {
        return c.With<std::int64_t>([&](MobileStore& store) { return store.Count(query, identity); });
      },
      std::move(onSuccess), std::move(onError));
}

void MobileBackend::Save(const Row& row, RowCallback onSuccess, ErrorCallback onError) {
  const std::string newObjectId = row.objectId.empty() ? NewObjectId() : std::string();
  queue_->Request<Row>(
      [row, identity = identity_, newObjectId](MobileConnection& c) {
        return c.With<Row>([&](MobileStore& store) { return store.Save(row, identity, newObjectId); });
      },
      std::move(onSuccess), std::move(onError));
}

void MobileBackend::Delete(const Row& row, DoneCallback onSuccess, ErrorCallback onError) {
  queue_->Request<Done>(
      [className = row.className, objectId = row.objectId, identity = identity_](MobileConnection& c) {
        return c.With<Done>([&](MobileStore& store) { return store.Delete(className, objectId, identity); });
      },
      std::move(onSuccess), std::move(onError));
}

void MobileBackend::SaveFile(const std::string& name, Bytes bytes, DoneCallback onSuccess, ErrorCallback onError) {
  queue_->Request<Done>(
      [name, bytes = std::move(bytes), identity = identity_](MobileConnection& c) {
        return c.With<Done>([&](MobileStore& store) { return store.SaveFile(name, bytes, identity); });
      },
      std::move(onSuccess), std::move(onError));
}

void MobileBackend::FetchFile(const std::string& name, BytesCallback onSuccess, ErrorCallback onError) {
  queue_->Request<Bytes>(
      [name](MobileConnection& c) { return c.With<Bytes>([&](MobileStore& store) { return store.FetchFile(name); }); },
      std::move(onSuccess), std::move(onError));
}

void MobileBackend::DeleteFile(const std::string& name, DoneCallback onSuccess, ErrorCallback onError) {
  queue_->Request<Done>(
      [name, identity = identity_](MobileConnection& c) {
        return c.With<Done>([&](MobileStore& store) { return store.DeleteFile(name, identity); });
      },
      std::move(onSuccess), std::move(onError));
}

void MobileBackend::IssueTransfer(const std::string& code, std::string password, const std::string& device, Bytes file,
                                  DoneCallback onSuccess, ErrorCallback onError) {
  queue_->Request<Done>(
      [code, password = std::move(password), device, file = std::move(file), identity = identity_,
       newObjectId = NewObjectId()](MobileConnection& c) {
        return c.With<Done>([&](MobileStore& store) {
          return store.IssueTransfer(code, password, device, file, identity, newObjectId);
        });
      },
      std::move(onSuccess), std::move(onError));
}

void MobileBackend::ClaimTransfer(const std::string& code, std::string password, BytesCallback onSuccess,
                                  ErrorCallback onError) {
  queue_->Request<Bytes>(
      [code, password = std::move(password), identity = identity_](MobileConnection& c) {
        return c.With<Bytes>([&](MobileStore& store) { return store.ClaimTransfer(code, password, identity); });
      },
      std::move(onSuccess), std::move(onError));
}

void MobileBackend::SetFailure(std::string code) { queue_->controls.failure = std::move(code); }
void MobileBackend::SetLatencyFrames(int frames) { queue_->controls.latencyFrames = frames < 0 ? 0 : frames; }
void MobileBackend::SetLatencySeconds(double seconds) { queue_->controls.latencySeconds = seconds < 0 ? 0 : seconds; }
void MobileBackend::SetSilent(bool silent) { queue_->controls.silent = silent; }

void MobileBackend::WaitIdle() { queue_->WaitIdle(); }
bool MobileBackend::Flush(int maxFrames) { return queue_->Flush(maxFrames); }
int MobileBackend::PendingAnswers() const { return queue_->PendingAnswers(); }

namespace {

std::unique_ptr<MobileBackend>& GameClient() {
  static std::unique_ptr<MobileBackend> client;
  return client;
}

}  // namespace

MobileBackend& Client() {
  auto& client = GameClient();
  if (!client) client = std::make_unique<MobileBackend>();
  return *client;
}

void CloseClient() { GameClient().reset(); }

}  // namespace platform::mobile_backend

namespace {
const base::GlobalReset kReset{base::ResetPhase::Workers, [] { platform::mobile_backend::CloseClient(); }};
}  // namespace
