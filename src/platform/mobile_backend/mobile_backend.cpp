/*
 * Runs the mobile backend's operations on a request queue, against a local database or a remote
 * server. Find, Save and the other operations pack their arguments as JSON and hand Send a
 * decoder; Send queues a job holding copies of the server setting and identity. On the worker,
 * MobileConnection chooses the route and returns JSON or an error, and the decoder turns the JSON
 * into the typed result for the success callback. Client makes one shared instance on first use,
 * which CloseClient or a global reset destroys.
 */
#include "platform/mobile_backend/mobile_backend.h"

#include "base/environment/environment.h"
#include "base/reset/global_reset.h"
#include "platform/mobile_backend/object_id.h"
#include "platform/net/service_link.h"
#include "platform/rooms/game_rooms.h"
#include "service_logic/mobile_backend/mobile_json.h"
#include "service_logic/mobile_backend/mobile_service.h"
#include "service_logic/mobile_backend/mobile_store.h"
#include "service_logic/mobile_backend/transfer.h"

namespace platform::mobile_backend {

using nlohmann::json;

// The worker's side: the database connection, opened at the first request, or the link to the
// server.
struct MobileConnection {
  explicit MobileConnection(std::filesystem::path databaseFile) : file(std::move(databaseFile)) {}

  std::filesystem::path file;
  MobileStore store;
  // Belongs to `linkIdentity`: the two change together in Call, and the owner key read from the
  // link is that identity's.
  std::unique_ptr<net::ServiceLink> link;
  std::string linkIdentity;  // the identity the link opens its sessions for

  // With a server set, the database file is never opened. Without one, `identity` and the transfer
  // code derived from it form the caller that the local handler sees.
  Outcome<json> Send(const std::optional<std::string>& server, const char* operation, const json& arguments,
                     const std::string& identity, const std::string& newObjectId) {
    if (server) return Call(*server, operation, arguments, identity);
    // Checked at every local request, so after a failed open the next request tries again instead
    // of failing for good.
    if (!store.IsOpen())
      if (auto error = store.Open(file, true)) return Outcome<json>::Failure(*error);
    return HandleMobileRequest(store, operation, Caller{identity, transfer::CodeOf(identity)}, arguments, newObjectId);
  }

 private:
  Outcome<json> Call(const std::string& server, const char* operation, const json& arguments,
                     const std::string& identity) {
    // As the store answers a write without an identity; reads go through a session of their own.
    if (identity.empty() && IsWrite(operation))
      return Outcome<json>::Failure(errors::kNoIdentity, "a write needs an identity");
    // A malformed address is reported like an unreachable server, before any link is made.
    const auto address = net::ParseServerAddress(server);
    if (!address.address) return Outcome<json>::Failure(errors::kServiceUnavailable, address.error);
    // Requests for the same identity share one link. A change of identity replaces it, since a
    // kept link would go on using the session opened for the previous one.
    if (!link || linkIdentity != identity) {
      linkIdentity = identity;
      // The callback reads `linkIdentity` through `this`, so the identity is stored first and this
      // object must stay at its address while the link lives.
      link = std::make_unique<net::ServiceLink>(*address.address, [this] { return SessionIdentity(); });
    }
    auto answer = link->Call(std::string("/v1/mobile/") + operation, arguments);
    if (answer.kind == net::ServiceAnswer::Kind::Unreachable)
      return Outcome<json>::Failure(errors::kServiceUnavailable, answer.message);
    // A refusal keeps the server's own error code, whereas an unreachable server gets the general
    // one above.
    if (answer.kind == net::ServiceAnswer::Kind::Refused)
      return Outcome<json>::Failure(std::move(answer.code), std::move(answer.message));
    // Done before decoding, so callers can compare a row's owner with their own identity.
    ShowOwnRowsAsIdentity(answer.result);
    return Outcome<json>::Success(std::move(answer.result));
  }

  // Gives requests without an identity a fixed, non-empty session name; Call lets only reads get
  // this far without one.
  std::string SessionIdentity() const { return linkIdentity.empty() ? "reader-without-identity" : linkIdentity; }

  // The server shows a row's owner to that owner alone, as its owner key.
  void ShowOwnRowsAsIdentity(json& result) const {
    auto own = [&](json& row) {
      // A row without an owner reads as "", so the check for an empty owner key keeps such rows
      // from being marked as the caller's own.
      if (row.is_object() && row.value("owner", "") == link->Owner() && !link->Owner().empty())
        row["owner"] = linkIdentity;
    };
    if (!result.is_object()) return;
    // Lists come under "rows" and single rows under "row"; results with neither pass through
    // unchanged.
    if (auto rows = result.find("rows"); rows != result.end() && rows->is_array())
      for (json& row : *rows) own(row);
    if (auto row = result.find("row"); row != result.end()) own(*row);
  }
};

// The queue is built from the member because the parameter has already been moved from.
MobileBackend::MobileBackend(std::filesystem::path databaseFile, std::optional<std::string> server)
    : databaseFile_(std::move(databaseFile)),
      server_(std::move(server)),
      queue_(std::make_unique<backend::RequestQueue<MobileConnection>>(databaseFile_)) {}

// Defined here, where MobileConnection is a complete type, as destroying the queue requires.
MobileBackend::~MobileBackend() = default;

// T is what `decode` makes of the answer. `makesRow` asks for a fresh object id, which only the
// local route uses.
template <class T>
void MobileBackend::Send(const char* operation, json arguments, bool makesRow, std::function<T(const json&)> decode,
                         std::function<void(const T&)> onSuccess, ErrorCallback onError) {
  // Made on the main thread from the engine's GUID source; the server makes its own.
  const std::string newObjectId = makesRow && !server_ ? NewObjectId() : std::string();
  // The job owns its arguments and copies the server and identity now, so a later change of
  // identity does not affect requests already queued.
  queue_->Request<T>(
      [operation, arguments = std::move(arguments), decode = std::move(decode), server = server_, identity = identity_,
       newObjectId](MobileConnection& c) {
        auto answer = c.Send(server, operation, arguments, identity, newObjectId);
        if (!answer.ok) return Outcome<T>::Failure(std::move(answer.error));
        // A missing key or wrong type in the answer throws from `decode`; caught here, it reaches
        // the caller as an ordinary failure instead of escaping on the worker.
        try {
          return Outcome<T>::Success(decode(answer.value));
        } catch (const json::exception& error) {
          return Outcome<T>::Failure(errors::kServiceUnavailable,
                                     std::string("an answer not understood: ") + error.what());
        }
      },
      std::move(onSuccess), std::move(onError));
}

namespace {

Done NoResult(const json&) { return {}; }

Bytes BytesIn(const json& result, const char* name) {
  auto bytes = json_form::BytesOf(result.at(name).get<std::string>());
  // Thrown as a JSON type error so that Send's handler catches bad base64 just as it does a
  // missing field.
  if (!bytes) throw json::type_error::create(302, std::string(name) + " is not base64", &result);
  return std::move(*bytes);
}

}  // namespace

void MobileBackend::Find(const Query& query, RowsCallback onSuccess, ErrorCallback onError) {
  Send<std::vector<Row>>(
      "Find", {{"query", json_form::OfQuery(query)}}, false,
      [](const json& result) {
        std::vector<Row> rows;
        for (const json& row : result.at("rows")) rows.push_back(json_form::RowOf(row));
        return rows;
      },
      std::move(onSuccess), std::move(onError));
}

void MobileBackend::Count(const Query& query, CountCallback onSuccess, ErrorCallback onError) {
  Send<std::int64_t>(
      "Count", {{"query", json_form::OfQuery(query)}}, false,
      [](const json& result) { return result.at("count").get<std::int64_t>(); }, std::move(onSuccess),
      std::move(onError));
}

void MobileBackend::Save(const Row& row, RowCallback onSuccess, ErrorCallback onError) {
  // Only a row without an object id asks for a new one; a row that has one is sent with it.
  Send<Row>(
      "Save", {{"row", json_form::OfRow(row)}}, row.objectId.empty(),
      [](const json& result) { return json_form::RowOf(result.at("row")); }, std::move(onSuccess), std::move(onError));
}

void MobileBackend::Delete(const Row& row, DoneCallback onSuccess, ErrorCallback onError) {
  Send<Done>("Delete", {{"class", row.className}, {"objectId", row.objectId}}, false, NoResult, std::move(onSuccess),
             std::move(onError));
}

void MobileBackend::SaveFile(const std::string& name, Bytes bytes, DoneCallback onSuccess, ErrorCallback onError) {
  Send<Done>("SaveFile", {{"name", name}, {"data", json_form::OfBytes(bytes)}}, false, NoResult, std::move(onSuccess),
             std::move(onError));
}

void MobileBackend::FetchFile(const std::string& name, BytesCallback onSuccess, ErrorCallback onError) {
  Send<Bytes>(
      "FetchFile", {{"name", name}}, false, [](const json& result) { return BytesIn(result, "data"); },
      std::move(onSuccess), std::move(onError));
}

void MobileBackend::DeleteFile(const std::string& name, DoneCallback onSuccess, ErrorCallback onError) {
  Send<Done>("DeleteFile", {{"name", name}}, false, NoResult, std::move(onSuccess), std::move(onError));
}

void MobileBackend::IssueTransfer(const std::string& code, std::string password, const std::string& device, Bytes file,
                                  DoneCallback onSuccess, ErrorCallback onError) {
  // Asks for a new object id on every call, unlike Save, as no id is passed in.
  Send<Done>(
      "IssueTransfer",
      {{"code", code}, {"password", std::move(password)}, {"device", device}, {"file", json_form::OfBytes(file)}}, true,
      NoResult, std::move(onSuccess), std::move(onError));
}

void MobileBackend::ClaimTransfer(const std::string& code, std::string password, BytesCallback onSuccess,
                                  ErrorCallback onError) {
  Send<Bytes>(
      "ClaimTransfer", {{"code", code}, {"password", std::move(password)}}, false,
      [](const json& result) { return BytesIn(result, "file"); }, std::move(onSuccess), std::move(onError));
}

void MobileBackend::SetFailure(std::string code) { queue_->controls.failure = std::move(code); }
// Negative latencies count as none: -5 frames becomes 0, and the seconds below follow the same
// rule.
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

// The database path and server setting are read when the client is made, so later changes to them
// take effect only after CloseClient.
MobileBackend& Client() {
  auto& client = GameClient();
  if (!client)
    client =
        std::make_unique<MobileBackend>(backend::DatabasePath(), base::environment::Variable(rooms::kServerSetting));
  return *client;
}

// References obtained from Client dangle after this; the next call to Client builds a new
// instance.
void CloseClient() { GameClient().reset(); }

}  // namespace platform::mobile_backend

namespace {
const base::GlobalReset kReset{base::ResetPhase::Workers, [] { platform::mobile_backend::CloseClient(); }};
}  // namespace
