/*
 * Checks when, in what order and whether answers reach the caller. A worker carries out the
 * request, the answer then waits, and a later engine frame runs the callback on the main loop.
 * WaitIdle waits for the worker alone, which lets a test look at the gap before delivery, while
 * Flush sees the answers delivered too. Latency, failure and silence are switched on through
 * setters on the client.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/backend_fixture.h"

using platform::backend::Backend;
using platform::backend::Balances;
using platform::backend::LoginResult;
using platform::backend::ModifyResult;

class BackendAnswers : public BackendFixture {
 protected:
  // Constructed after the base fixture but before SetUp runs, so it may depend only on what the
  // base constructor has prepared.
  Backend backend_{DatabaseFile()};
};

TEST_F(BackendAnswers, AnAnswerArrivesInALaterFrameOnTheMainLoop) {
  Answered<LoginResult> login;
  backend_.LoginWithCustomId("device-1", true, login.OnSuccess(), login.OnError());
  backend_.WaitIdle();
  EXPECT_FALSE(login.Arrived());  // done on the worker, not yet handed over
  EXPECT_EQ(backend_.PendingAnswers(), 1);
  engine::Engine::Step();
  EXPECT_TRUE(login.value);
  EXPECT_EQ(backend_.PendingAnswers(), 0);
}

TEST_F(BackendAnswers, RequestsAreAnsweredInTheOrderSent) {
  std::vector<std::string> order;
  // All three requests are queued before the login is answered; the later two work because the
  // worker has finished the login by the time it reaches them.
  backend_.LoginWithCustomId("device-1", true, [&](const LoginResult&) { order.push_back("login"); }, {});
  backend_.GetUserInventory([&](const Balances&) { order.push_back("inventory"); }, {});
  // The new purse holds 0, so taking 1 fails, and the error keeps its place in the order just as a
  // success would.
  backend_.SubtractUserVirtualCurrency("DI", 1, {}, [&](const auto& e) { order.push_back(e.code); });
  ASSERT_TRUE(backend_.Flush());
  EXPECT_EQ(order, (std::vector<std::string>{"login", "inventory", "InsufficientFunds"}));
}

TEST_F(BackendAnswers, LatencyInFramesHoldsTheAnswerBackThatManyFrames) {
  backend_.SetLatencyFrames(3);
  Answered<LoginResult> login;
  backend_.LoginWithCustomId("device-1", true, login.OnSuccess(), login.OnError());
  backend_.WaitIdle();
  // With a latency of 3, three frames pass without an answer and the fourth delivers it.
  engine::Engine::StepFrames(3);
  EXPECT_FALSE(login.Arrived());
  engine::Engine::Step();
  EXPECT_TRUE(login.value);
}

TEST_F(BackendAnswers, LatencyInSecondsHoldsTheAnswerBackOnTheRealClock) {
  backend_.SetLatencySeconds(0.5);
  Answered<LoginResult> login;
  backend_.LoginWithCustomId("device-1", true, login.OnSuccess(), login.OnError());
  backend_.WaitIdle();
  // 0.3 + 0.1 leaves the clock at 0.4 of the 0.5 seconds; the next 0.1 reaches the limit.
  engine::Engine::StepFrame(0.3);
  engine::Engine::StepFrame(0.1);
  EXPECT_FALSE(login.Arrived());
  engine::Engine::StepFrame(0.1);
  EXPECT_TRUE(login.value);
}

TEST_F(BackendAnswers, AFailingServiceAnswersItsErrorWithoutTouchingTheDatabase) {
  const std::string playerId = LogIn(backend_, "device-1");
  Credit(playerId, 5);
  backend_.SetFailure("ServiceUnavailable");
  Answered<ModifyResult> subtract;
  backend_.SubtractUserVirtualCurrency("DI", 2, subtract.OnSuccess(), subtract.OnError());
  Answered<LoginResult> login;
  backend_.LoginWithCustomId("device-2", true, login.OnSuccess(), login.OnError());
  ASSERT_TRUE(backend_.Flush());
  EXPECT_EQ(subtract.ErrorCode(), "ServiceUnavailable");
  EXPECT_EQ(login.ErrorCode(), "ServiceUnavailable");
  // The purse would hold 3 had the subtraction reached the database.
  EXPECT_EQ(BalancesOnDisk(playerId), (Balances{{"DI", 5}}));

  backend_.SetFailure("");
  Answered<LoginResult> unknown;
  // Asking without creation shows that the failed login left no device-2 account behind.
  backend_.LoginWithCustomId("device-2", false, unknown.OnSuccess(), unknown.OnError());
  ASSERT_TRUE(backend_.Flush());
  EXPECT_EQ(unknown.ErrorCode(), "AccountNotFound");
}

TEST_F(BackendAnswers, ASilentServiceNeverAnswersAndLosesTheRequest) {
  backend_.SetSilent(true);
  Answered<LoginResult> lost;
  backend_.LoginWithCustomId("device-1", true, lost.OnSuccess(), lost.OnError());
  // Flush succeeds because a lost request does not count as pending, so there is nothing to wait
  // for.
  EXPECT_TRUE(backend_.Flush());
  engine::Engine::StepSeconds(5);
  EXPECT_FALSE(lost.Arrived());
  EXPECT_EQ(backend_.PendingAnswers(), 0);

  backend_.SetSilent(false);
  Answered<LoginResult> check;
  // AccountNotFound proves the silent login was never carried out, not merely left unanswered.
  backend_.LoginWithCustomId("device-1", false, check.OnSuccess(), check.OnError());
  ASSERT_TRUE(backend_.Flush());
  EXPECT_EQ(check.ErrorCode(), "AccountNotFound");
}

TEST_F(BackendAnswers, AClosedClientDropsItsAnswersButFinishesItsRequests) {
  bool answered = false;
  {
    // The client is destroyed at the end of this block with its answer undelivered; the frames
    // stepped afterwards would run the callback if the answer had survived.
    Backend closing(DatabaseFile());
    closing.LoginWithCustomId("device-1", true, [&](const LoginResult&) { answered = true; }, {});
  }
  engine::Engine::StepFrames(3);
  EXPECT_FALSE(answered);
  Answered<LoginResult> check;
  // Creation is off here, so finding the account means the closed client's request was completed.
  backend_.LoginWithCustomId("device-1", false, check.OnSuccess(), check.OnError());
  ASSERT_TRUE(backend_.Flush());
  ASSERT_TRUE(check.value) << check.ErrorCode();
  EXPECT_FALSE(check.value->newlyCreated);
}
