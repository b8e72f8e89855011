/*
 * Starts the real server program as a child process, kills it with SIGKILL and starts a second one
 * on the same database. Subtractions carry request ids, and those ids let the second server
 * recognise a payment the first one already took. The player's DI balance goes from 20 to 17 to 13
 * before the kill and has to be 13 at the end.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <thread>

#include "support/server_backend_fixture.h"

using platform::backend::Backend;
using platform::backend::Balances;
using platform::backend::ModifyResult;

namespace {

constexpr const char* kPlayer = "0a1b2c3d-0000-4000-8000-00000000000c";

// lexiquor-server in a process of its own on the database given, its log in a file.
class ServerProcess {
 public:
  // Returns once the server is ready or the wait runs out. In the second case Port() stays 0, so a
  // test has to check the port before it connects.
  ServerProcess(const std::filesystem::path& database, const std::filesystem::path& log) {
    pid_ = fork();
    if (pid_ == 0) {
      // Only async-signal-safe calls between fork and exec.
      const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (file < 0 || dup2(file, STDERR_FILENO) < 0) _exit(126);
      // execl reads arguments until a null pointer. The cast is needed because a bare nullptr or 0
      // in a variadic call need not arrive as a char*.
      execl(LEXIQUOR_SERVER_PROGRAM, LEXIQUOR_SERVER_PROGRAM, "--port", "0", "--db", database.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    // The port it chose, from the line that says where it listens (10 s at most).
    const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
    // 1000 rounds of 10 ms. The log is read afresh each round, and the port is taken only when
    // both the listening line and "room service up" are there.
    for (int i = 0; i < 1000 && port_ == 0; ++i) {
      std::smatch found;
      const std::string text = ReadText(log);
      if (std::regex_search(text, found, listening) && text.find("room service up") != std::string::npos)
        port_ = static_cast<std::uint16_t>(std::stoi(found[1]));
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~ServerProcess() { Kill(); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  std::uint16_t Port() const { return port_; }
  // SIGKILL: no drain, no close of the database.
  void Kill() {
    if (pid_ <= 0) return;
    // waitpid both reaps the child and holds the test until it is gone, so the next server never
    // overlaps with this one. Setting pid_ to -1 makes a second Kill, such as the destructor's, do
    // nothing instead of signalling a reused process id.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  std::uint16_t port_ = 0;
};

Answered<ModifyResult> Subtract(Backend& backend, int amount, const std::string& requestId) {
  Answered<ModifyResult> answer;
  backend.SubtractUserVirtualCurrency("DI", amount, requestId, answer.OnSuccess(), answer.OnError());
  EXPECT_TRUE(backend.Flush());
  return answer;
}

Answered<bool> Settle(Backend& backend, const std::string& requestId) {
  Answered<bool> answer;
  backend.SettlePayment(requestId, answer.OnSuccess(), answer.OnError());
  EXPECT_TRUE(backend.Flush());
  return answer;
}

}  // namespace

using BackendServerRestart = ServerBackendFixture;

TEST_F(BackendServerRestart, AKilledServerLosesNoConfirmedChangeAndNeverTakesAnUnconfirmedOne) {
  auto first = std::make_unique<ServerProcess>(ServerDatabase(), folder_.path() / "first.log");
  ASSERT_NE(first->Port(), 0) << ReadText(folder_.path() / "first.log");
  {
    Backend game(AddressOf(first->Port()));
    LogIn(game, kPlayer);
    service_logic::backend::Store operatorStore;
    // Open gives back an error, so false means success. The operator writes to the file directly
    // while the server is running on it.
    ASSERT_FALSE(operatorStore.Open(ServerDatabase(), service_logic::backend::Store::OpenMode::ExistingOnly));
    ASSERT_TRUE(operatorStore.ChangeBalance(operatorStore.PlayerIdOf(server::OwnerKeyOf(kPlayer)).value, "DI", 20).ok);
    // 20 - 3 = 17, then 17 - 4 = 13.
    ASSERT_EQ(Subtract(game, 3, "paid-1").value->balance, 17);
    ASSERT_EQ(Subtract(game, 4, "paid-2").value->balance, 13);

    first->Kill();
    // Sent to no server: not confirmed.
    EXPECT_EQ(Subtract(game, 5, "unconfirmed").ErrorCode(), "ServerUnreachable");
  }

  ServerProcess second(ServerDatabase(), folder_.path() / "second.log");
  ASSERT_NE(second.Port(), 0) << ReadText(folder_.path() / "second.log");
  Backend game(AddressOf(second.Port()));
  LogIn(game, kPlayer);
  EXPECT_EQ(ServerBalances(kPlayer), (Balances{{"DI", 13}}));
  // The known id brings back the stored answer, 17, although the purse holds 13 by now. A second
  // subtraction would have answered 10.
  const auto repeated = Subtract(game, 3, "paid-1");
  ASSERT_TRUE(repeated.value) << repeated.ErrorCode();
  EXPECT_EQ(repeated.value->balance, 17) << "answered as the first time, not taken again";
  EXPECT_EQ(Settle(game, "paid-2").value, true);

  // Settling an id the server never saw answers false and voids it. The same subtraction sent
  // afterwards is refused, so the balance stays 13 instead of falling to 8.
  EXPECT_EQ(Settle(game, "unconfirmed").value, false);
  EXPECT_EQ(Subtract(game, 5, "unconfirmed").ErrorCode(), "PaymentVoided") << "a late copy never applies";
  EXPECT_EQ(ServerBalances(kPlayer), (Balances{{"DI", 13}}));
}
