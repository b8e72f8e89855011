#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/backend/request_queue.h"
#include "platform/backend/settings.h"
#include "platform/mobile_backend/mobile_backend_types.h"
#include "service_logic/mobile_backend/query.h"

namespace platform::mobile_backend {

struct MobileConnection;

// A client of the mobile back-end: an object store of classes of rows and a file store, kept
// in the SQLite database at one path (by default the game back-end's file, shared by every
// game instance on the machine). Writes are made as the client's identity: a row remembers
// the identity that created it, and only that identity may update or delete it.
//
// With a server address (LEXIQUOR_SERVER's text) the requests go to that server's
// /v1/mobile/<operation> routes instead: the identity only opens the session, the server files
// the writes under the session's owner key, and a row the answer shows as the session's own
// shows this client's identity as its owner. A server that cannot be reached fails the request
// with "ServiceUnavailable".
//
// Requests run in order on the client's own worker thread; every answer, success or error,
// arrives on the main loop in a later frame, as the game back-end's do. Callbacks may be
// empty. Call everything from the main thread only.
class MobileBackend {
 public:
  explicit MobileBackend(std::filesystem::path databaseFile = backend::DatabasePath(),
                         std::optional<std::string> server = std::nullopt);
  // Finishes the requests already sent; their answers are dropped.
  ~MobileBackend();
  MobileBackend(const MobileBackend&) = delete;
  MobileBackend& operator=(const MobileBackend&) = delete;

  const std::filesystem::path& DatabaseFile() const { return databaseFile_; }

  // The identity that the requests sent after the call write as; none at first, and a write
  // without one is refused ("NoIdentity").
  void SetIdentity(std::string identity) { identity_ = std::move(identity); }
  const std::string& Identity() const { return identity_; }

  // Finds as the identity (MobileStore::Find): backup rows are its own only.
  void Find(const Query& query, RowsCallback onSuccess, ErrorCallback onError);
  void Count(const Query& query, CountCallback onSuccess, ErrorCallback onError);
  // Inserts a row without a server id (the answer carries the id given to it), or updates the
  // fields that the row holds of the stored row with its id ("ObjectNotFound" when there is
  // none, "NotOwner" when another identity created it). The answer is the row as stored.
  void Save(const Row& row, RowCallback onSuccess, ErrorCallback onError);
  void Delete(const Row& row, DoneCallback onSuccess, ErrorCallback onError);

  // Saves `bytes` under a flat `name`, replacing a file of that name that this identity saved
  // ("InvalidFileName", "FileTooLarge" past kMaxFileBytes, "NotOwner", "QuotaExceeded"). Only
  // the identity that saved a file deletes it.
  void SaveFile(const std::string& name, Bytes bytes, DoneCallback onSuccess, ErrorCallback onError);
  void FetchFile(const std::string& name, BytesCallback onSuccess, ErrorCallback onError);
  void DeleteFile(const std::string& name, DoneCallback onSuccess, ErrorCallback onError);

  // Issues the transfer ID `code` (the start of the identity) with `password` and `file` (the
  // whole save), replacing the ID's earlier file and closing its earlier rows; done only when
  // both the file and the row are stored (MobileStore::IssueTransfer).
  void IssueTransfer(const std::string& code, std::string password, const std::string& device, Bytes file,
                     DoneCallback onSuccess, ErrorCallback onError);
  // Takes over the ID's file with its password; the ID is used up once the answer is the file
  // (MobileStore::ClaimTransfer).
  void ClaimTransfer(const std::string& code, std::string password, BytesCallback onSuccess, ErrorCallback onError);

  // Test controls, applied to the requests sent after the call, as the game back-end's.
  void SetFailure(std::string code);
  void SetLatencyFrames(int frames);
  void SetLatencySeconds(double seconds);
  void SetSilent(bool silent);

  void WaitIdle();
  bool Flush(int maxFrames = 60 * 60 * 10);
  int PendingAnswers() const;

 private:
  // Queues `operation` with the identity as it is now (and a new row's id when it `makesRow`);
  // `decode` turns the answer's JSON into T.
  template <class T>
  void Send(const char* operation, nlohmann::json arguments, bool makesRow,
            std::function<T(const nlohmann::json&)> decode, std::function<void(const T&)> onSuccess,
            ErrorCallback onError);

  std::filesystem::path databaseFile_;
  std::optional<std::string> server_;
  std::string identity_;
  std::unique_ptr<backend::RequestQueue<MobileConnection>> queue_;
};

// The game's client, opened at first use on backend::DatabasePath(), or on the server that
// LEXIQUOR_SERVER names. Main thread only.
MobileBackend& Client();
// Closes the game's client, so that the next Client() opens afresh (tests).
void CloseClient();

}  // namespace platform::mobile_backend
