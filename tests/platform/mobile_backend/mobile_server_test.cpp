/*
 * Runs a real server on the loopback address and checks what its mobile routes store, refuse and
 * report. Client objects for two devices send their operations to the server, and a store opened
 * directly on the same database file then shows what was really kept, so the answers and the file
 * are checked separately. Raw HTTP helpers send bodies chosen byte for byte and read the metrics.
 * A restart on the same file replaces the server and both clients together, because the clients
 * are bound to the address of the server they were made for.
 */
#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/service_link.h"
#include "server/mobile_routes.h"
#include "server/sessions.h"
#include "service_logic/mobile_backend/mobile_store.h"
#include "support/mobile_backend_fixture.h"
#include "support/running_server.h"

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace asio = boost::asio;
using asio::ip::tcp;
using platform::mobile_backend::MobileBackend;
using platform::mobile_backend::MobileStore;
using platform::net::ServiceAnswer;
using platform::net::ServiceLink;

constexpr const char* kIdentityA = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
constexpr const char* kIdentityB = "9a8b7c6d-5e4f-4031-8291-a3b4c5d6e7f8";
// The first eight characters of kIdentityA. Device A can issue a transfer under this code, while a
// session of device B is refused it, so the two constants have to change together.
constexpr const char* kCodeA = "0f1e2d3c";

platform::net::ServerAddress Loopback(std::uint16_t port) {
  platform::net::ServerAddress address;
  address.host = "127.0.0.1";
  address.port = port;
  return address;
}

// What Post got back. A failed read leaves the defaults, so a test that compares the status also
// notices a connection that gave no answer.
struct HttpAnswer {
  unsigned status = 0;  // 0: no answer
  nlohmann::json body;
};

// One HTTP exchange on a connection of its own.
HttpAnswer Post(std::uint16_t port, const std::string& target, const std::string& session, const std::string& body) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  stream.expires_after(std::chrono::seconds(10));
  http::request<http::string_body> request(http::verb::post, target, 11);
  request.set(http::field::host, "127.0.0.1");
  // The header is left out for an empty session, which is how SessionOf asks for a session before
  // it has one.
  if (!session.empty()) request.set(http::field::authorization, "Bearer " + session);
  request.body() = body;
  // Sets Content-Length from the body, so it has to come after the body is assigned.
  request.prepare_payload();
  beast::error_code error;
  http::write(stream, request, error);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(stream, buffer, response, error);
  if (error) return {};
  // With exceptions turned off, a body that is not JSON becomes a discarded value instead of
  // throwing, and the status can still be checked.
  return {response.result_int(), nlohmann::json::parse(response.body(), nullptr, false)};
}

// The value of one metric of /metrics, or -1.
long long Metric(std::uint16_t port, const std::string& name) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  stream.expires_after(std::chrono::seconds(10));
  http::request<http::empty_body> request(http::verb::get, "/metrics", 11);
  request.set(http::field::host, "127.0.0.1");
  beast::error_code error;
  http::write(stream, request, error);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(stream, buffer, response, error);
  // The newline before and the space after make this match a whole name at the start of a line, so
  // neither a longer name with the same beginning nor a mention inside a comment line is taken for
  // it.
  const auto at = response.body().find("\n" + name + " ");
  if (error || at == std::string::npos) return -1;
  // Skips the newline, the name and the space, hence the length plus two. stoll stops at the first
  // character that is not part of the number, so the lines that follow do not matter.
  return std::stoll(response.body().substr(at + name.size() + 2));
}

// Asks for a session without sending one. An answer object that has no "session" gives an empty
// string, which callers should check before using it.
std::string SessionOf(std::uint16_t port, const std::string& identity) {
  return Post(port, "/v1/session", "", nlohmann::json{{"identity", identity}}.dump()).body.value("session", "");
}

}  // namespace

// Clients of two devices through lexiquor-server, whose mobile routes keep their rows in the
// fixture's database file.
class MobileServer : public MobileBackendFixture {
 protected:
  // The base fixture is set up first because Start uses its database file and its folder.
  void SetUp() override {
    MobileBackendFixture::SetUp();
    Start();
  }
  // Starts the server, or restarts it on the same database file when one is running. The clients
  // go before the server they talk to, and new ones are made afterwards because the new server may
  // have another port. Pointers or references to the old clients are dangling after this call.
  void Start(server::Config config = RunningServer::Loopback()) {
    clientA_.reset();
    clientB_.reset();
    // make_unique runs before the assignment destroys the old object, so without this reset two
    // servers would have the database file open at once.
    server_.reset();
    // The assertion returns from the lambda only: a failed registration is recorded as a test
    // failure, but Start still goes on to make the clients.
    server_ = std::make_unique<RunningServer>(config, [this](server::Server& s) {
      ASSERT_TRUE(server::RegisterMobileRoutes(s.Routes(), s.Counters(), DatabaseFile(), {}));
    });
    clientA_ = Networked(kIdentityA);
    clientB_ = Networked(kIdentityB);
  }
  // Needs a running server, since it reads the address from it. The identity is set before the
  // client is handed out, so no operation can run without one.
  std::unique_ptr<MobileBackend> Networked(const std::string& identity) {
    auto client = std::make_unique<MobileBackend>(folder_.path() / "unused.sqlite3", server_->Address());
    client->SetIdentity(identity);
    return client;
  }
  // Turns a call with callbacks into one that returns its answer: request starts the operation
  // with the callbacks of a local Answered, and Flush has to deliver the result before that local
  // is returned. T must be named at the call because no parameter reveals it, while Request is
  // deduced.
  template <class T, class Request>
  Answered<T> Ask(MobileBackend& client, Request request) {
    Answered<T> answer;
    request(answer);
    EXPECT_TRUE(client.Flush());
    return answer;
  }
  // The returned row is the one the server answered with, so it carries the objectId that a later
  // update or delete needs.
  Answered<Row> SaveAs(MobileBackend& client, const Row& row) {
    return Ask<Row>(client, [&](auto& answer) { client.Save(row, answer.OnSuccess(), answer.OnError()); });
  }
  // The rows of a class as the operator reads them from the file.
  std::vector<Row> OnDisk(const std::string& className) {
    MobileStore store;
    // Open gives something that tests as true when it fails, so EXPECT_FALSE is the check for
    // success.
    EXPECT_FALSE(store.Open(DatabaseFile(), false));
    // The empty reader together with the final true reads as the operator: rows of every owner
    // come back, with the stored owner key instead of a hidden one.
    return store.Find(Query(className), "", true).value;
  }
  std::optional<Bytes> FileOnDisk(const std::string& name) {
    MobileStore store;
    EXPECT_FALSE(store.Open(DatabaseFile(), false));
    auto file = store.FetchFile(name, "", true);
    // A failed fetch becomes nullopt, which keeps a file that is not there apart from one that is
    // there but empty.
    return file.ok ? std::optional(std::move(file.value)) : std::nullopt;
  }

  // Declared before the clients: members are destroyed in reverse order, so the clients are gone
  // before the server they talk to.
  std::unique_ptr<RunningServer> server_;
  std::unique_ptr<MobileBackend> clientA_, clientB_;
};

// The same row has three views of its owner: device A reads its own identity, device B reads an
// empty string, and the file holds OwnerKeyOf(kIdentityA).
TEST_F(MobileServer, WritesAreFiledUnderTheSessionsOwnerKeyAndShownToTheClientAsItsOwn) {
  Row score("BATTLERANKING");
  score.Set("UUID", std::string(kIdentityA));
  score.Set("WIN", std::int64_t{3});
  const auto saved = SaveAs(*clientA_, score);
  ASSERT_TRUE(saved.value) << saved.ErrorCode();
  EXPECT_EQ(saved.value->owner, kIdentityA);
  EXPECT_EQ(saved.value->objectId.size(), 32u);

  const auto found = Ask<std::vector<Row>>(*clientA_, [&](auto& answer) {
    clientA_->Find(Query("BATTLERANKING").WhereEqualTo("UUID", std::string(kIdentityA)), answer.OnSuccess(),
                   answer.OnError());
  });
  ASSERT_TRUE(found.value && found.value->size() == 1) << found.ErrorCode();
  EXPECT_EQ(found.value->front().owner, kIdentityA) << "the ranking finds the player's own row";
  EXPECT_EQ(found.value->front().IntegerOf("WIN"), 3);
  const auto seenByB = Ask<std::vector<Row>>(
      *clientB_, [&](auto& answer) { clientB_->Find(Query("BATTLERANKING"), answer.OnSuccess(), answer.OnError()); });
  ASSERT_TRUE(seenByB.value && seenByB.value->size() == 1);
  EXPECT_EQ(seenByB.value->front().owner, "") << "another player sees no owner";

  // Confirmed, so in the file: read by another connection once the server is gone.
  server_.reset();
  const auto stored = OnDisk("BATTLERANKING");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored.front().owner, server::OwnerKeyOf(kIdentityA)) << "no identity in the clear";
}

// Device B tries each kind of access to what device A stored. Calls that name a row or file are
// refused with NotOwner, whereas a search succeeds and simply finds nothing.
TEST_F(MobileServer, AnotherPlayersRowsAndFilesAreRefusedAndNothingChanges) {
  Row backup("PLAYERDATA");
  backup.Set("USERUUID", std::string(kIdentityA));
  backup.Set("Exp", std::int64_t{7});
  const auto mine = SaveAs(*clientA_, backup);
  ASSERT_TRUE(mine.value) << mine.ErrorCode();
  const auto savedFile = Ask<Done>(*clientA_, [&](auto& answer) {
    clientA_->SaveFile("backup-a", Bytes{1, 2, 3}, answer.OnSuccess(), answer.OnError());
  });
  ASSERT_TRUE(savedFile.value) << savedFile.ErrorCode();

  // The copy keeps the objectId of A's row, so B's Save is an update of that row and not an insert
  // of a new one.
  Row overwrite = *mine.value;
  overwrite.Set("Exp", std::int64_t{0});
  MobileBackend& b = *clientB_;
  EXPECT_EQ(SaveAs(b, overwrite).ErrorCode(), "NotOwner");
  EXPECT_EQ(Ask<Done>(b, [&](auto& a) { b.Delete(*mine.value, a.OnSuccess(), a.OnError()); }).ErrorCode(), "NotOwner");
  EXPECT_EQ(Ask<Done>(b, [&](auto& a) { b.SaveFile("backup-a", Bytes{9}, a.OnSuccess(), a.OnError()); }).ErrorCode(),
            "NotOwner");
  EXPECT_EQ(Ask<Done>(b, [&](auto& a) { b.DeleteFile("backup-a", a.OnSuccess(), a.OnError()); }).ErrorCode(),
            "NotOwner");
  EXPECT_EQ(Ask<Bytes>(b, [&](auto& a) { b.FetchFile("backup-a", a.OnSuccess(), a.OnError()); }).ErrorCode(),
            "NotOwner");
  const auto found =
      Ask<std::vector<Row>>(b, [&](auto& a) { b.Find(Query("PLAYERDATA"), a.OnSuccess(), a.OnError()); });
  ASSERT_TRUE(found.value);
  EXPECT_TRUE(found.value->empty()) << "another player's backup rows are not found";

  // The file still has Exp 7, not B's 0, and the bytes 1, 2, 3, not B's 9, so the refusals left no
  // partial change behind.
  const auto rows = OnDisk("PLAYERDATA");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.front().IntegerOf("Exp"), 7);
  EXPECT_EQ(FileOnDisk("backup-a"), (Bytes{1, 2, 3}));
}

TEST_F(MobileServer, AnIdentityOrOwnerClaimedInABodyIsIgnored) {
  const auto mine = SaveAs(*clientA_, Row("BATTLERANKING"));
  ASSERT_TRUE(mine.value) << mine.ErrorCode();
  // The link identifies itself as B while every body below claims to be A. Calling the routes with
  // hand-made JSON lets the test put claims where it wants them.
  ServiceLink link(Loopback(server_->Port()), [] { return std::string(kIdentityB); });
  const std::string ownerA = server::OwnerKeyOf(kIdentityA);
  const std::string ownerB = server::OwnerKeyOf(kIdentityB);
  const nlohmann::json claims = {{"identity", kIdentityA}, {"owner", ownerA}};

  nlohmann::json update = claims;
  // The objectId makes this an update of A's row. Both the body and the row name A's owner key,
  // yet the session of B decides, and the answer is NotOwner.
  update["row"] = {
      {"class", "BATTLERANKING"}, {"objectId", mine.value->objectId}, {"owner", ownerA}, {"fields", {{"WIN", 99}}}};
  EXPECT_EQ(link.Call("/v1/mobile/Save", update).code, "NotOwner");
  nlohmann::json insert = claims;
  // An empty objectId makes this an insert, which B is allowed. The claimed owner is dropped, and
  // the row is expected under B's key in the file.
  insert["row"] = {{"class", "BATTLERANKING"}, {"objectId", ""}, {"owner", ownerA}, {"fields", {{"WIN", 1}}}};
  const auto inserted = link.Call("/v1/mobile/Save", insert);
  ASSERT_EQ(inserted.kind, ServiceAnswer::Kind::Ok) << inserted.code;
  nlohmann::json issue = claims;
  issue.update({{"code", kCodeA}, {"password", "long-enough-pass"}, {"device", "Android"}, {"file", "c2F2ZQ=="}});
  EXPECT_EQ(link.Call("/v1/mobile/IssueTransfer", issue).code, "InvalidTransferCode")
      << "a device issues its own transfer ID only";

  // Keyed by objectId because both rows share one class, so the checks do not depend on the order
  // in which they are read. at() throws if either row is missing.
  std::map<std::string, std::string> ownerOf;
  for (const Row& row : OnDisk("BATTLERANKING")) ownerOf[row.objectId] = row.owner;
  EXPECT_EQ(ownerOf.at(mine.value->objectId), ownerA);
  EXPECT_EQ(ownerOf.at(inserted.result["row"]["objectId"]), ownerB);
  EXPECT_TRUE(OnDisk("MIGRATION").empty());
}

// Wrong passwords count against the code and not against the device: two devices make two wrong
// claims each, which is four, and the fifth, after a restart, is answered TooManyAttempts. The
// right password no longer helps then.
TEST_F(MobileServer, ATransfersAttemptLimitHoldsAcrossConnectionsAndARestart) {
  const auto issued = Ask<Done>(*clientA_, [&](auto& a) {
    clientA_->IssueTransfer(kCodeA, "right-password", "Android", Bytes{'s'}, a.OnSuccess(), a.OnError());
  });
  ASSERT_TRUE(issued.value) << issued.ErrorCode();
  auto guess = [&](MobileBackend& client, const std::string& password) {
    return Ask<Bytes>(client, [&](auto& a) { client.ClaimTransfer(kCodeA, password, a.OnSuccess(), a.OnError()); });
  };
  // A third identity, connected to the server of this moment. Start does not renew it as it does
  // clientA_ and clientB_, so it is used only before the restart.
  auto second = Networked("5d5d5d5d-0000-4000-8000-000000000000");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(guess(*clientB_, "wrong-" + std::to_string(i)).ErrorCode(), "TransferNotFound");
    EXPECT_EQ(guess(*second, "other-" + std::to_string(i)).ErrorCode(), "TransferNotFound");
  }
  Start();  // the server again on the same database: no session and no memory survive
  // This clientB_ is the new one made by Start, so the count of four can only have come from the
  // database file.
  EXPECT_EQ(guess(*clientB_, "fifth-wrong").ErrorCode(), "TooManyAttempts");
  EXPECT_EQ(guess(*clientB_, "right-password").ErrorCode(), "TooManyAttempts") << "locked until issued again";
}

TEST_F(MobileServer, MalformedTruncatedAndOversizedBodiesGetAnErrorAndTheServerGoesOn) {
  server::Config config = RunningServer::Loopback();
  // Large enough for every case in the table and too small for the 80 KiB body sent after it.
  config.maxRequestBytes = 64 * 1024;
  Start(config);
  const std::uint16_t port = server_->Port();
  const std::string session = SessionOf(port, kIdentityB);
  ASSERT_FALSE(session.empty());
  // A body that is not a JSON object gets status 400 and an unknown operation 404, while arguments
  // that an operation refuses come back as status 200 with an error code in the body. A null code
  // means that only the status is compared. The large integer is 2^64 - 1, which fits an unsigned
  // 64-bit number but not the signed one that a field holds.
  const struct {
    const char* what;
    std::string route, body;
    unsigned status;
    const char* code;
  } cases[] = {
      {"not JSON", "Save", R"({"row": {"class": "A")", 400, "BadRequest"},
      {"not an object", "Find", "[1, 2]", 400, "BadRequest"},
      {"no arguments", "Find", "{}", 200, "InvalidArgument"},
      {"a query of the wrong shape", "Count", R"({"query": {"class": 5, "where": [], "skip": 0}})", 200,
       "InvalidArgument"},
      {"a value of no field type", "Save", R"({"row": {"class": "A", "objectId": "", "fields": {"x": [1]}}})", 200,
       "InvalidArgument"},
      {"an integer past 64 bits", "Save",
       R"({"row": {"class": "A", "objectId": "", "fields": {"x": 18446744073709551615}}})", 200, "InvalidArgument"},
      {"a file not in base64", "SaveFile", R"({"name": "f", "data": "not base64!"})", 200, "InvalidArgument"},
      {"an unknown operation", "Drop", "{}", 404, nullptr},
  };
  for (const auto& c : cases) {
    const auto answer = Post(port, "/v1/mobile/" + c.route, session, c.body);
    EXPECT_EQ(answer.status, c.status) << c.what;
    if (c.code) {
      EXPECT_EQ(answer.body["error"]["code"], c.code) << c.what;
    }
  }
  // The 81920 letters alone exceed the limit of 65536 bytes. They are also valid base64, so the
  // size is the only reason to refuse them.
  const nlohmann::json oversized = {{"name", "big"}, {"data", std::string(80 * 1024, 'A')}};
  EXPECT_EQ(Post(port, "/v1/mobile/SaveFile", session, oversized.dump()).status, 413u);
  {
    // A body cut short: the connection ends before the length it announced.
    asio::io_context io;
    // A plain socket, because the announced length has to be wrong here and prepare_payload would
    // compute the right one.
    tcp::socket socket(io);
    socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    const std::string head = "POST /v1/mobile/SaveFile HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + session +
                             "\r\nContent-Length: 500\r\n\r\n{\"name\": \"cut\", \"data\": \"AAAA";
    // The head promises 500 bytes and far fewer follow. The end of the block destroys the socket,
    // which closes the connection with the rest unsent.
    asio::write(socket, asio::buffer(head));
  }

  // An ordinary write after all the bad requests shows that the server still answers.
  const auto after =
      Ask<Done>(*clientB_, [&](auto& a) { clientB_->SaveFile("fine", {1}, a.OnSuccess(), a.OnError()); });
  EXPECT_TRUE(after.value) << after.ErrorCode();
  EXPECT_EQ(FileOnDisk("cut"), std::nullopt);
  EXPECT_EQ(FileOnDisk("big"), std::nullopt);
  // Counted: the requests that reached a route, and of them the refused writes.
  EXPECT_EQ(Metric(port, "lexiquor_mobile_requests_total"), 6);
  // Three is the two Save cases and the one SaveFile case answered InvalidArgument. The refused
  // Find and Count are reads and do not count here.
  EXPECT_EQ(Metric(port, "lexiquor_mobile_refused_writes_total"), 3);
}

TEST_F(MobileServer, RowsAndFilesOfAnEarlierDatabaseMoveToTheOwnerKeyWhenTheirDeviceComesBack) {
  // The server is stopped so that the embedded client alone writes to the file.
  server_.reset();
  // Without an address the client works on the file itself and files rows under the identity
  // exactly as given, which leaves a row and a file owned by A's plain identity.
  MobileBackend embedded(DatabaseFile());
  embedded.SetIdentity(kIdentityA);
  const auto old = SaveAs(embedded, Row("PLAYERDATA"));
  ASSERT_TRUE(old.value) << old.ErrorCode();
  const auto oldFile = Ask<Done>(embedded, [&](auto& a) { embedded.SaveFile("old", {5}, a.OnSuccess(), a.OnError()); });
  ASSERT_TRUE(oldFile.value);
  // Passing B's owner key as the identity leaves a row filed just as the server would file it for
  // B.
  embedded.SetIdentity(server::OwnerKeyOf(kIdentityB));
  ASSERT_TRUE(SaveAs(embedded, Row("PLAYERDATA")).value);

  Start();
  // A device named as an owner key would otherwise take that key's rows.
  auto impostor = Networked(server::OwnerKeyOf(kIdentityB));
  // This search comes before B's, so if the impostor's arrival had moved the row away, B's search
  // below would miss it.
  const auto taken = Ask<std::vector<Row>>(
      *impostor, [&](auto& a) { impostor->Find(Query("PLAYERDATA"), a.OnSuccess(), a.OnError()); });
  ASSERT_TRUE(taken.value);
  EXPECT_TRUE(taken.value->empty());
  const auto keptByB = Ask<std::vector<Row>>(
      *clientB_, [&](auto& a) { clientB_->Find(Query("PLAYERDATA"), a.OnSuccess(), a.OnError()); });
  ASSERT_TRUE(keptByB.value);
  EXPECT_EQ(keptByB.value->size(), 1u);

  // A finds the row that was filed under its plain identity, sees itself as the owner and may
  // delete it, so ownership holds for writes as well as reads.
  const auto found = Ask<std::vector<Row>>(
      *clientA_, [&](auto& a) { clientA_->Find(Query("PLAYERDATA"), a.OnSuccess(), a.OnError()); });
  ASSERT_TRUE(found.value && found.value->size() == 1) << found.ErrorCode();
  EXPECT_EQ(found.value->front().owner, kIdentityA);
  EXPECT_TRUE(
      Ask<Done>(*clientA_, [&](auto& a) { clientA_->Delete(found.value->front(), a.OnSuccess(), a.OnError()); }).value);
  EXPECT_EQ(Ask<Bytes>(*clientA_, [&](auto& a) { clientA_->FetchFile("old", a.OnSuccess(), a.OnError()); }).value,
            Bytes{5});
}

TEST_F(MobileServer, AServerThatCannotBeReachedFailsAsANetworkFailure) {
  // The address is copied while the server still exists; once it is destroyed, nothing listens
  // there.
  const std::string address = server_->Address();
  clientA_.reset();
  server_.reset();
  // The client gets the database file as well as the address, so an error here also shows that it
  // does not fall back on the file. Ask still expects Flush to succeed, because a failed call is
  // an answer too.
  MobileBackend client(DatabaseFile(), address);
  client.SetIdentity(kIdentityA);
  EXPECT_EQ(SaveAs(client, Row("BATTLERANKING")).ErrorCode(), "ServiceUnavailable");
  EXPECT_EQ(
      Ask<std::vector<Row>>(client, [&](auto& a) { client.Find(Query("X"), a.OnSuccess(), a.OnError()); }).ErrorCode(),
      "ServiceUnavailable");
}
