// Arbitrary bytes as one HTTP JSON request to the server's back-end routes: a route (one of the
// paths served, picked by the first byte, or text), an authorization (a session opened at start,
// a made-up one or none, picked by the second byte) and the rest as the body. Whatever comes,
// Handle throws nothing and answers a status it documents with a JSON object that serialises,
// and a request without a live session runs no route and leaves the store as it was.

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/api.h"
#include "server/backend_routes.h"
#include "server/metrics.h"
#include "server/mobile_routes.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr std::string_view kSessionPath = "/v1/session";
// Device identities as the game makes them (their first 8 digits are their transfer ID), and one
// of another form.
constexpr const char* kIdentities[] = {"0a1b2c3d-1111-4222-8333-444455556666", "fedcba98-7654-4321-8fed-cba987654321",
                                       "device-without-a-guid"};
// A fresh store after this many requests keeps the run's disk and memory bounded.
constexpr int kRequestsPerStore = 2000;
constexpr std::size_t kMaxSessions = 64;

// Reads the fuzzer's bytes in order: a byte, or text up to the next line end.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(reinterpret_cast<const char*>(data), size) {}
  std::uint8_t Next() { return at_ < data_.size() ? static_cast<std::uint8_t>(data_[at_++]) : 0; }
  std::string_view Line() {
    const std::size_t end = std::min(data_.find('\n', at_), data_.size());
    const std::string_view line = data_.substr(at_, end - at_);
    at_ = std::min(end + 1, data_.size());
    return line;
  }
  std::string_view Rest() const { return data_.substr(at_); }

 private:
  std::string_view data_;
  std::size_t at_ = 0;
};

// How many commits other connections have made to the database file, as a connection of its
// own sees it.
class CommitWatch {
 public:
  explicit CommitWatch(const std::filesystem::path& file) {
    Require(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK);
  }
  ~CommitWatch() { sqlite3_close(db_); }
  CommitWatch(const CommitWatch&) = delete;
  CommitWatch& operator=(const CommitWatch&) = delete;

  std::int64_t Version() {
    sqlite3_stmt* statement = nullptr;
    Require(sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &statement, nullptr) == SQLITE_OK);
    Require(sqlite3_step(statement) == SQLITE_ROW);
    const std::int64_t version = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return version;
  }

 private:
  sqlite3* db_ = nullptr;
};

// The routes as the server registers them, over a store in a folder of their own.
struct Served {
  Served() {
    std::string folder = (std::filesystem::temp_directory_path() / "lexiquor-server-api-fuzz-XXXXXX").string();
    Require(mkdtemp(folder.data()) != nullptr);
    dir = folder;
    Require(server::RegisterMobileRoutes(api, metrics, dir / "server.sqlite3", {}));
    Require(server::RegisterBackendRoutes(api, metrics, dir / "server.sqlite3", false, {}));
    for (const char* identity : kIdentities) {
      const auto answer = api.Handle(kSessionPath, "", nlohmann::json{{"identity", identity}}.dump(), now);
      Require(answer.status == 200);
      sessions.push_back("Bearer " + answer.body.at("session").get<std::string>());
    }
    paths = api.Paths();
    watch = std::make_unique<CommitWatch>(dir / "server.sqlite3");
  }
  ~Served() {
    watch.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  Served(const Served&) = delete;
  Served& operator=(const Served&) = delete;

  std::string Authorization(Bytes& in, bool& live) const {
    const std::uint8_t kind = in.Next() % 6;
    live = kind < std::size(kIdentities);
    if (live) return sessions[kind];
    switch (kind) {
      case 3: return "";
      case 4: {  // a live one with its last digit changed
        std::string altered = sessions[0];
        altered.back() = altered.back() == '0' ? '1' : '0';
        return altered;
      }
      default: return std::string(in.Line());
    }
  }

  std::filesystem::path dir;
  server::Sessions::Clock::time_point now{std::chrono::hours(1000)};
  server::Sessions table{std::chrono::hours(24), kMaxSessions};
  server::Api api{table};
  server::Metrics metrics;
  std::vector<std::string> sessions;  // "Bearer TOKEN", one per identity
  std::vector<std::string> paths;
  std::unique_ptr<CommitWatch> watch;
  int requests = 0;

  // Requests that reached a route.
  std::uint64_t Routed() const { return metrics.mobileRequests + metrics.backendRequests; }
};

bool IsDocumentedStatus(unsigned status) {
  constexpr std::array<unsigned, 5> kStatuses = {200, 400, 401, 404, 503};
  return std::find(kStatuses.begin(), kStatuses.end(), status) != kStatuses.end();
}

void CheckAnswer(const server::ApiAnswer& answer, bool sessionPath) {
  Require(IsDocumentedStatus(answer.status));
  Require(answer.body.is_object());
  try {
    (void)answer.body.dump();  // as the server sends it
  } catch (...) {
    Require(false);
  }
  const auto error = answer.body.find("error");
  if (answer.status != 200 || error != answer.body.end()) {
    Require(error != answer.body.end() && error->is_object() && error->contains("code"));
    Require(error->at("code").is_string());
  } else if (!sessionPath) {
    Require(answer.body.contains("ok"));
  } else {
    Require(answer.body.contains("session") && answer.body.contains("owner"));
  }
}

server::ApiAnswer HandleWithoutThrowing(Served& served, const std::string& path, const std::string& authorization,
                                        std::string_view body) {
  try {
    return served.api.Handle(path, authorization, body, served.now);
  } catch (...) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<Served> served;
  if (!served || served->requests == kRequestsPerStore) {
    served.reset();
    served = std::make_unique<Served>();
  }
  ++served->requests;

  Bytes in(data, size);
  const std::uint8_t route = in.Next();
  const std::string path = route < 0xe0 ? served->paths[route % served->paths.size()] : std::string(in.Line());
  bool live = false;
  const std::string authorization = served->Authorization(in, live);
  const std::string_view body = in.Rest();

  const std::int64_t versionBefore = served->watch->Version();
  const std::uint64_t routedBefore = served->Routed();
  const server::ApiAnswer answer = HandleWithoutThrowing(*served, path, authorization, body);
  const bool sessionPath = path == kSessionPath;
  CheckAnswer(answer, sessionPath);
  if (!live && !sessionPath) {
    Require(answer.status == 400 || answer.status == 401 || answer.status == 404);
    Require(served->Routed() == routedBefore);
    Require(served->watch->Version() == versionBefore);
  }
  return 0;
}
