/*
 * Runs the game's client against a server started inside the test, which keeps its own database.
 * Normal play goes through Backend, while forged or malformed requests go through ServiceLink or
 * plain HTTP posts. Purses are credited by opening the server's store directly, since the server
 * refuses to add currency unless it runs for developers. Results are checked in the answers, in
 * the server's database and in its request counters.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/net/service_link.h"
#include "support/http_probe.h"
#include "support/server_backend_fixture.h"

using platform::backend::Backend;
using platform::backend::Balances;
using platform::backend::LoginResult;
using platform::backend::ModifyResult;
using platform::net::ServiceAnswer;
using platform::net::ServiceLink;

namespace {

// The two identities differ only in their last digit, so a lookup that ignored the end of the text
// would mix the players up.
constexpr const char* kPlayerA = "0a1b2c3d-0000-4000-8000-00000000000a";
constexpr const char* kPlayerB = "0a1b2c3d-0000-4000-8000-00000000000b";

// Flush has to come before the return, because the caller gets the answer as it stands at that
// moment.
Answered<ModifyResult> Subtract(Backend& backend, int amount, const std::string& requestId) {
  Answered<ModifyResult> answer;
  backend.SubtractUserVirtualCurrency("DI", amount, requestId, answer.OnSuccess(), answer.OnError());
  EXPECT_TRUE(backend.Flush());
  return answer;
}

Answered<Balances> Inventory(Backend& backend) {
  Answered<Balances> answer;
  backend.GetUserInventory(answer.OnSuccess(), answer.OnError());
  EXPECT_TRUE(backend.Flush());
  return answer;
}

// Returns the session opened for the identity, or an empty string when the reply is not a JSON
// object. The false argument makes parse return a discarded value instead of throwing, and
// is_object then rejects it.
std::string SessionOf(std::uint16_t port, const std::string& identity) {
  const auto opened = http_probe::Post(port, "/v1/session", nlohmann::json{{"identity", identity}}.dump());
  const auto body = nlohmann::json::parse(opened.body, nullptr, false);
  return body.is_object() ? body.value("session", "") : "";
}

}  // namespace

class BackendOverServer : public ServerBackendFixture {
 protected:
  // Logs `identity` in through the server and credits its purse with `diamonds`.
  void Open(Backend& backend, const std::string& identity, int diamonds) {
    // The login comes first because it creates the account that the store looks up below, and the
    // store is opened with ExistingOnly.
    LogIn(backend, identity);
    service_logic::backend::Store store;
    ASSERT_FALSE(store.Open(ServerDatabase(), service_logic::backend::Store::OpenMode::ExistingOnly));
    // Accounts are filed under the owner key, so looking up the bare identity would find nothing.
    const auto player = store.PlayerIdOf(server::OwnerKeyOf(identity));
    ASSERT_TRUE(player.ok) << player.error.Report();
    // Zero skips the change and leaves the new purse as it is. A failed ASSERT here leaves only
    // this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    if (diamonds > 0) {
      ASSERT_TRUE(store.ChangeBalance(player.value, "DI", diamonds).ok);
    }
  }
};

TEST_F(BackendOverServer, TheGamesClientPlaysThroughTheServerWithAccountsFiledByOwnerKey) {
  RunningServer running(RunningServer::Loopback(), BackendRoutes());
  // The setting must be in place before Client builds its instance. CloseClient drops one left
  // from earlier, so the next call connects to this server, and the variable is removed again to
  // keep it from later clients.
  setenv(platform::backend::kServerSetting, running.Address().c_str(), 1);
  platform::backend::CloseClient();
  Backend& client = platform::backend::Client();
  unsetenv(platform::backend::kServerSetting);
  EXPECT_TRUE(client.DatabaseFile().empty()) << "no database of the game's own";

  ASSERT_NO_FATAL_FAILURE(Open(client, kPlayerA, 10));
  auto paid = Subtract(client, 4, "req-1");
  ASSERT_TRUE(paid.value) << paid.ErrorCode();
  EXPECT_EQ(paid.value->balance, 6);
  // 10 - 4 = 6 the first time; the repeat gives 6 again, where a second charge would give 2.
  EXPECT_EQ(Subtract(client, 4, "req-1").value->balance, 6) << "a repeated id answers as the first";
  EXPECT_EQ(Subtract(client, 50, "req-2").ErrorCode(), "InsufficientFunds");
  EXPECT_EQ(Inventory(client).value, (Balances{{"DI", 6}}));

  // The server keeps the owner key, never the identity.
  EXPECT_EQ(ReadText(ServerDatabase()).find(kPlayerA), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(DatabaseFile()));
  // The five are one login, three subtractions and one inventory. The credit went straight to the
  // store and is not counted.
  EXPECT_EQ(http_probe::Metric(running.Port(), "lexiquor_backend_requests_total"), 5);
  // Only the subtraction of 50 was refused; the repeated req-1 counts as answered.
  EXPECT_EQ(http_probe::Metric(running.Port(), "lexiquor_backend_refused_writes_total"), 1);
}

TEST_F(BackendOverServer, ALoginAsAnotherIdentityIsRefusedAndChangesNothing) {
  RunningServer running(RunningServer::Loopback(), BackendRoutes());
  Backend a(AddressOf(running.Port()));
  ASSERT_NO_FATAL_FAILURE(Open(a, kPlayerA, 10));

  // A session opened for B that names A in the login.
  ServiceLink forged(AddressOf(running.Port()), [] { return std::string(kPlayerB); });
  const auto login = forged.Call("/v1/backend/LoginWithCustomId", {{"customId", kPlayerA}, {"createAccount", false}});
  EXPECT_EQ(login.kind, ServiceAnswer::Kind::Refused);
  EXPECT_EQ(login.code, "NotAllowed");
  // The refused login leaves B's session without a player, so reading, paying and settling all
  // stop at the same error.
  for (const char* operation : {"GetUserInventory", "SubtractUserVirtualCurrency", "SettlePayment"}) {
    SCOPED_TRACE(operation);
    const auto answer =
        forged.Call(std::string("/v1/backend/") + operation, {{"code", "DI"}, {"amount", 3}, {"requestId", "req-a"}});
    EXPECT_EQ(answer.code, "NotLoggedIn") << "B's session has no account, and never A's";
  }
  EXPECT_EQ(ServerBalances(kPlayerA), (Balances{{"DI", 10}}));
  EXPECT_TRUE(ServerBalances(kPlayerB).empty());
  // Four calls were refused but three are counted: the login, the subtraction and the settlement.
  // GetUserInventory only reads.
  EXPECT_EQ(http_probe::Metric(running.Port(), "lexiquor_backend_refused_writes_total"), 3);
}

TEST_F(BackendOverServer, OnePlayersSessionCannotTouchAnothersPurseOrPayments) {
  RunningServer running(RunningServer::Loopback(), BackendRoutes());
  Backend a(AddressOf(running.Port()));
  Backend b(AddressOf(running.Port()));
  ASSERT_NO_FATAL_FAILURE(Open(a, kPlayerA, 10));
  ASSERT_NO_FATAL_FAILURE(Open(b, kPlayerB, 0));
  ASSERT_TRUE(Subtract(a, 2, "a-paid").value);

  EXPECT_EQ(Subtract(b, 5, "b-1").ErrorCode(), "InsufficientFunds") << "B's own purse, not A's";
  // B holds 0 and asks for 2, yet the error is not InsufficientFunds: whose request id it is gets
  // decided before the balance.
  EXPECT_EQ(Subtract(b, 2, "a-paid").ErrorCode(), "InvalidArgument") << "A's request id belongs to A";
  Answered<bool> settled;
  b.SettlePayment("a-paid", settled.OnSuccess(), settled.OnError());
  ASSERT_TRUE(b.Flush());
  EXPECT_EQ(settled.ErrorCode(), "InvalidArgument") << "A's request id belongs to A";
  EXPECT_EQ(Inventory(b).value, (Balances{{"DI", 0}}));

  // A's payment still stands as applied.
  Answered<bool> own;
  a.SettlePayment("a-paid", own.OnSuccess(), own.OnError());
  ASSERT_TRUE(a.Flush());
  EXPECT_EQ(own.value, true);
  EXPECT_EQ(ServerBalances(kPlayerA), (Balances{{"DI", 8}}));
}

TEST_F(BackendOverServer, MalformedAndOversizedBodiesAreAnsweredAndTheServerGoesOn) {
  server::Config config = RunningServer::Loopback();
  // Small enough for the 5000-character padding in the last case to exceed it, while the other
  // bodies fit.
  config.maxRequestBytes = 4096;
  RunningServer running(config, BackendRoutes());
  Backend a(AddressOf(running.Port()));
  ASSERT_NO_FATAL_FAILURE(Open(a, kPlayerA, 10));
  const std::string session = SessionOf(running.Port(), kPlayerA);
  ASSERT_FALSE(session.empty());

  struct Case {
    const char* why;
    std::string body;
    unsigned status;
    const char* code;
  };
  // A body that is not a JSON object gets status 400, a readable request with bad values gets 200
  // with an error code, and an oversized one gets 413. The two large amounts would turn valid if
  // cut to 32 bits: 4294967297 is 2^32 + 1 and would become 1, and -4294967293 is 3 - 2^32 and
  // would become 3.
  const Case cases[] = {
      {"not JSON", "{\"amount\": ", 400, "BadRequest"},
      {"an array", "[1, 2]", 400, "BadRequest"},
      {"an amount as text", R"({"code": "DI", "amount": "3"})", 200, "InvalidArgument"},
      {"a fraction", R"({"code": "DI", "amount": 1.5})", 200, "InvalidArgument"},
      {"past the int range", R"({"code": "DI", "amount": 4294967297})", 200, "InvalidArgument"},
      {"below it, 3 once cut to an int", R"({"code": "DI", "amount": -4294967293})", 200, "InvalidArgument"},
      {"a negative amount", R"({"code": "DI", "amount": -3})", 200, "InvalidArgument"},
      {"a request id that is no text", R"({"code": "DI", "amount": 3, "requestId": 7})", 200, "InvalidArgument"},
      {"no currency", R"({"amount": 3})", 200, "UnknownCurrency"},
      {"oversized", nlohmann::json{{"code", "DI"}, {"amount", 1}, {"pad", std::string(5000, 'x')}}.dump(), 413, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto answer = http_probe::Post(running.Port(), "/v1/backend/SubtractUserVirtualCurrency", c.body, session);
    EXPECT_EQ(answer.status, c.status) << answer.body;
    // An empty code marks the oversized case, whose body is not parsed.
    if (*c.code) {
      EXPECT_EQ(nlohmann::json::parse(answer.body)["error"]["code"], c.code) << answer.body;
    }
  }
  // Any case wrongly accepted would have lowered the 10.
  EXPECT_EQ(ServerBalances(kPlayerA), (Balances{{"DI", 10}}));
  ASSERT_TRUE(Subtract(a, 1, "after").value) << "the server goes on";
  EXPECT_EQ(http_probe::Get(running.Port(), "/health").status, 200u);
}

TEST_F(BackendOverServer, AddingIsRefusedUnlessTheServerRunsForDevelopers) {
  // Both rounds use the same database. The production round must leave the purse at 0, or the
  // developer round would not end at exactly 5.
  for (const bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "developer" : "production");
    RunningServer running(RunningServer::Loopback(), BackendRoutes(developer));
    Backend a(AddressOf(running.Port()));
    LogIn(a, kPlayerA);
    Answered<ModifyResult> added;
    a.AddUserVirtualCurrency("DI", 5, added.OnSuccess(), added.OnError());
    ASSERT_TRUE(a.Flush());
    EXPECT_EQ(added.ErrorCode(), developer ? "" : "NotAllowed");
    EXPECT_EQ(ServerBalances(kPlayerA), (Balances{{"DI", developer ? 5 : 0}}));
  }
}

TEST_F(BackendOverServer, AnAccountFiledUnderTheIdentityMovesToItsOwnerKeyAtTheSessionsOpening) {
  {
    // Builds the older layout by hand, with the account filed under the identity itself. The block
    // closes this store before the server starts on the same file.
    service_logic::backend::Store earlier;
    ASSERT_FALSE(earlier.Open(ServerDatabase(), service_logic::backend::Store::OpenMode::CreateIfMissing));
    ASSERT_FALSE(earlier.ClaimTitle("LEXIQUOR"));
    const auto account = earlier.Login(kPlayerA, true, "player-a", "DI", 0, 0);
    ASSERT_TRUE(account.ok);
    ASSERT_TRUE(earlier.ChangeBalance("player-a", "DI", 7).ok);
  }
  RunningServer running(RunningServer::Loopback(), BackendRoutes());
  Backend a(AddressOf(running.Port()));
  Answered<LoginResult> login;
  // Creation is off, so a success can only come from the account already there, with its player id
  // and its 7 diamonds.
  a.LoginWithCustomId(kPlayerA, false, login.OnSuccess(), login.OnError());
  ASSERT_TRUE(a.Flush());
  ASSERT_TRUE(login.value) << login.ErrorCode();
  EXPECT_EQ(login.value->playFabId, "player-a");
  EXPECT_EQ(Inventory(a).value, (Balances{{"DI", 7}}));
  {
    service_logic::backend::Store moved;
    ASSERT_FALSE(moved.Open(ServerDatabase(), service_logic::backend::Store::OpenMode::ExistingOnly));
    // The account is moved, not copied: the identity no longer finds it, and the owner key leads
    // to the same player.
    EXPECT_EQ(moved.PlayerIdOf(kPlayerA).error.code, "AccountNotFound");
    EXPECT_EQ(moved.PlayerIdOf(server::OwnerKeyOf(kPlayerA)).value, "player-a");
  }
}

TEST_F(BackendOverServer, AServerThatCannotBeReachedAnswersATransientError) {
  // Starting a server and destroying it at once yields a port that was just in use and that this
  // test no longer serves.
  std::uint16_t port;
  { port = RunningServer(RunningServer::Loopback(), BackendRoutes()).Port(); }
  Backend a(AddressOf(port));
  Answered<LoginResult> login;
  a.LoginWithCustomId(kPlayerA, true, login.OnSuccess(), login.OnError());
  ASSERT_TRUE(a.Flush());
  ASSERT_TRUE(login.error);
  EXPECT_EQ(login.error->code, "ServerUnreachable");
  // A transient error tells the caller that the same request may succeed later, unlike a refusal.
  EXPECT_TRUE(login.error->IsTransient());
}
