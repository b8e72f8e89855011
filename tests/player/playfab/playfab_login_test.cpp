/*
 * Drives the login object frame by frame against a back end of the test's own and checks the save,
 * the server, the purse cache and the log. The first Step has the login sent with the identity
 * from the save, Settle brings in the answers, and a success sets the account flag and starts a
 * purse read. The identity and the account flag in the save steer that path, so tests write them
 * before the login object is created. A core is created beforehand wherever the diamonds are
 * checked, since it holds the count the read fills in. Several tests also check that a whole
 * identity stays out of the log.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.h"
#include "engine/random.h"
#include "platform/save/save_file.h"
#include "player/playfab/masked_identity.h"
#include "support/playfab_fixture.h"

namespace save = platform::save;
namespace plog = base::log;

using PlayFabLoginFlow = PlayFabFixture;

namespace {

int LoginFailures() {
  int count = 0;
  // Matching the start of the line keeps the notice of a coming retry, which continues differently
  // after the same first words, out of the count. Each match adds 1.
  for (const auto& entry : plog::Entries()) count += entry.text.starts_with("PlayFabのログインに失敗");
  return count;
}

// Steps frame by frame until a login request is sent, lets it be answered, and returns the
// game time of the answer (-1 when none was sent by `limit`).
double StepUntilAnAttemptIsAnswered(double limit) {
  while (engine::Time::Now() < limit) {
    engine::Engine::Step();
    if (platform::backend::Client().PendingAnswers() > 0) {
      // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
      // returns a value.
      EXPECT_TRUE(platform::backend::Client().Flush());
      return engine::Time::Now();
    }
  }
  // With -1 the caller's difference turns negative and fails its lower bound, so a missing attempt
  // can't pass for a quick one.
  return -1;
}

}  // namespace

TEST_F(PlayFabLoginFlow, FirstStartMakesTheIdentityCreatesTheAccountAndReadsThePurse) {
  // New accounts of this title start with 3 diamonds, so finding 3 on the server and in the cache
  // shows that the account was created and its purse read.
  platform::backend::TitleSettings::Use({"LEXIQUOR", "DI", 3});
  auto core = CreateCore();
  CreateLogin();
  engine::Engine::Step();  // the login's first frame
  Settle();

  const std::string identity = save::LoadString(PlayFabLogin::kOriginalUuidKey);
  EXPECT_TRUE(engine::Guid::IsWellFormed(identity)) << identity;
  EXPECT_TRUE(save::KeyExists(PlayFabLogin::kPlayFabAccountKey));
  EXPECT_EQ(ServerDiamonds(identity), 3);
  EXPECT_EQ(core->DiamondCount, 3);
  EXPECT_TRUE(plog::Contains("UUIDを保存:" + identity.substr(0, 8) + "…", plog::Level::Info));
  EXPECT_TRUE(plog::Contains("アカウント新規作成 : True", plog::Level::Info));
  EXPECT_TRUE(plog::Contains("仮想通貨 DI : 3", plog::Level::Info));
  EXPECT_FALSE(AnyLogLineHolds(identity));
}

TEST_F(PlayFabLoginFlow, AnIdentityTakenByAnotherAccountIsReplacedAndANewAccountCreated) {
  const std::string taken = "0b5c6a4e-1f2d-4c3b-9a8e-7d6c5b4a3f2e";
  RegisterElsewhere(taken);
  CreditDiamonds(taken, 9);
  // The identity is saved without the account flag, so the save claims no account yet. One found
  // on the server under this identity therefore counts as somebody else's, and the login has to
  // move to a new identity. The balances, 9 there and 0 here, show which account the core ended up
  // reading.
  save::SaveString(PlayFabLogin::kOriginalUuidKey, taken);
  auto core = CreateCore();
  CreateLogin();
  engine::Engine::Step();
  Settle();

  EXPECT_TRUE(plog::Contains("CustomId : 0b5c6a4e… は既に使われています。", plog::Level::Warning));
  const std::string identity = save::LoadString(PlayFabLogin::kOriginalUuidKey);
  EXPECT_NE(identity, taken);
  EXPECT_TRUE(engine::Guid::IsWellFormed(identity));
  EXPECT_TRUE(save::KeyExists(PlayFabLogin::kPlayFabAccountKey));
  EXPECT_EQ(ServerDiamonds(identity), 0);
  EXPECT_EQ(ServerDiamonds(taken), 9);  // the other account is left alone
  EXPECT_EQ(core->DiamondCount, 0);
  EXPECT_FALSE(AnyLogLineHolds(taken));
  EXPECT_FALSE(AnyLogLineHolds(identity));
}

TEST_F(PlayFabLoginFlow, AKnownAccountIsLoggedInAndTheIdentityStays) {
  const std::string identity = engine::Guid::NewGuid();
  RegisterElsewhere(identity);
  CreditDiamonds(identity, 12);
  save::SaveString(PlayFabLogin::kOriginalUuidKey, identity);
  // The flag is what separates this case from a taken identity: the same existing account is now
  // the player's own, so it is logged in to and the identity stays.
  PlayFabLogin::CreatedPlayFabAccount();
  auto core = CreateCore();
  auto login = CreateLogin();
  // The static reference has to be set by the time the component is added, before any frame runs.
  EXPECT_EQ(PlayFabLogin::main, login);
  engine::Engine::Step();
  Settle();

  EXPECT_EQ(save::LoadString(PlayFabLogin::kOriginalUuidKey), identity);
  EXPECT_EQ(core->DiamondCount, 12);
  EXPECT_TRUE(plog::Contains("UUIDを読込:" + MaskIdentity(identity), plog::Level::Info));
  EXPECT_TRUE(plog::Contains("アカウント新規作成 : False", plog::Level::Info));
  EXPECT_FALSE(plog::Contains("は既に使われています"));
}

TEST_F(PlayFabLoginFlow, ADamagedIdentityIsReplacedByANewOneWithANewAccount) {
  const std::string guid = "0b5c6a4e-1f2d-4c3b-9a8e-7d6c5b4a3f2e";
  struct Case {
    const char* name;
    std::function<void()> store;  // writes the damaged identity
    std::string damaged;          // what it reads as a text
  } cases[] = {
      {"empty", [] { save::SaveString(PlayFabLogin::kOriginalUuidKey, ""); }, ""},
      {"too long", [&] { save::SaveString(PlayFabLogin::kOriginalUuidKey, guid + std::string(80, 'f')); },
       guid + std::string(80, 'f')},
      {"a number", [] { save::SaveInt(PlayFabLogin::kOriginalUuidKey, 12345); }, ""},
      {"cut short", [&] { save::SaveString(PlayFabLogin::kOriginalUuidKey, guid.substr(0, 35)); }, guid.substr(0, 35)},
      {"not hexadecimal",
       [] { save::SaveString(PlayFabLogin::kOriginalUuidKey, "0b5c6a4e-1f2d-4c3b-9a8e-7d6c5b4a3fzz"); },
       "0b5c6a4e-1f2d-4c3b-9a8e-7d6c5b4a3fzz"},
  };
  for (const auto& c : cases) {
    // A set account flag must not matter here: it belonged to the damaged identity, so the
    // replacement still needs an account created for it.
    for (const bool accountFlag : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (accountFlag ? ", account flag set" : ""));
      // Clearing the save and the log after the restart keeps the flag, identity and log lines of
      // the previous round from satisfying this round's checks. The damaged value has to be stored
      // after the deletion.
      Restart();
      save::DeleteFile();
      plog::Clear();
      platform::backend::TitleSettings::Use({"LEXIQUOR", "DI", 3});
      c.store();
      if (accountFlag) PlayFabLogin::CreatedPlayFabAccount();
      auto core = CreateCore();
      CreateLogin();
      engine::Engine::Step();
      Settle();

      const std::string identity = save::LoadString(PlayFabLogin::kOriginalUuidKey);
      EXPECT_TRUE(engine::Guid::IsWellFormed(identity)) << identity;
      EXPECT_TRUE(plog::Contains("保存されたUUIDが壊れているため作り直します:" + MaskIdentity(c.damaged),
                                 plog::Level::Warning));
      EXPECT_TRUE(plog::Contains("アカウント新規作成 : True", plog::Level::Info));
      EXPECT_FALSE(plog::Contains("PlayFabのログインに失敗"));
      EXPECT_TRUE(save::KeyExists(PlayFabLogin::kPlayFabAccountKey));
      EXPECT_EQ(core->DiamondCount, 3);
      EXPECT_EQ(PlayFabLogin::GetOriginalUUID(), identity) << "the new identity stays";
      EXPECT_FALSE(AnyLogLineHolds(identity));
      // The empty text would be found in any log line, so the check makes sense for the longer
      // damaged texts alone; the shortest of those has 35 characters.
      if (c.damaged.size() > 8) {
        EXPECT_FALSE(AnyLogLineHolds(c.damaged));
      }
    }
  }
}

// The game writes identities in lower case, but an upper-case one still names its account.
TEST_F(PlayFabLoginFlow, AnUpperCaseIdentityKeepsItsAccount) {
  const std::string identity = "0B5C6A4E-1F2D-4C3B-9A8E-7D6C5B4A3F2E";
  RegisterElsewhere(identity);
  CreditDiamonds(identity, 7);
  save::SaveString(PlayFabLogin::kOriginalUuidKey, identity);
  PlayFabLogin::CreatedPlayFabAccount();
  auto core = CreateCore();
  CreateLogin();
  engine::Engine::Step();
  Settle();

  // The comparison is exact, so accepting the identity but rewriting it in lower case would fail
  // here. The 7 diamonds show that the same account was reached.
  EXPECT_EQ(save::LoadString(PlayFabLogin::kOriginalUuidKey), identity);
  EXPECT_EQ(core->DiamondCount, 7);
  EXPECT_FALSE(plog::Contains("壊れている"));
}

// Refusals that another try cannot change: logged once, never tried again.
TEST_F(PlayFabLoginFlow, ALoginRefusedForGoodIsLoggedOnceAndChangesNothingElse) {
  struct Case {
    const char* name;
    bool accountFlag;       // the save says the account exists
    const char* failure;    // the service's failure mode, "" for none
    const char* errorCode;  // the error the log reports
  } cases[] = {
      {"service failing", false, "ServiceUnavailable", "ServiceUnavailable"},
      {"another title's database", false, "TitleMismatch", "TitleMismatch"},
      {"refused custom id", false, "InvalidArgument", "InvalidArgument"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    save::DeleteFile();
    plog::Clear();
    if (c.accountFlag) PlayFabLogin::CreatedPlayFabAccount();
    Client().SetFailure(c.failure);
    auto core = CreateCore();
    // A value no server answer would give here: were a purse read to succeed, it would replace the
    // 4.
    core->DiamondCount = 4;
    CreateLogin();
    engine::Engine::Step();
    Settle();
    // The service works again from here on, so a retry within the 130 seconds would succeed and
    // show up in the log, the flag and the cache. That span is over twice the longest retry delay
    // of 60 seconds.
    Client().SetFailure("");
    engine::Engine::StepSeconds(130);
    Settle();
    EXPECT_TRUE(plog::Contains(std::string("PlayFabのログインに失敗\n") + c.errorCode, plog::Level::Error));
    EXPECT_EQ(LoginFailures(), 1);
    EXPECT_FALSE(plog::Contains("PlayFabのログインに成功"));
    EXPECT_EQ(core->DiamondCount, 4);
    EXPECT_EQ(save::KeyExists(PlayFabLogin::kPlayFabAccountKey), c.accountFlag);
    EXPECT_FALSE(plog::Contains("インベントリの情報の取得開始"));
  }
}

TEST_F(PlayFabLoginFlow, AnAccountGoneFromTheServerIsCreatedAgainForTheSameIdentity) {
  platform::backend::TitleSettings::Use({"LEXIQUOR", "DI", 3});
  const std::string identity = engine::Guid::NewGuid();
  save::SaveString(PlayFabLogin::kOriginalUuidKey, identity);
  PlayFabLogin::CreatedPlayFabAccount();  // the account flag of a back-end file since lost
  auto core = CreateCore();
  CreateLogin();
  engine::Engine::Step();
  Settle();

  // The flag promises an account the server doesn't have. That is answered by creating one under
  // the same identity, not by a new identity, and must not be logged as a failed login. The 3
  // diamonds are the starting balance of the new account.
  EXPECT_TRUE(plog::Contains("PlayFabのアカウントが見つからないため作り直します:" + MaskIdentity(identity),
                             plog::Level::Warning));
  EXPECT_EQ(LoginFailures(), 0);
  EXPECT_TRUE(plog::Contains("アカウント新規作成 : True", plog::Level::Info));
  EXPECT_EQ(save::LoadString(PlayFabLogin::kOriginalUuidKey), identity);
  EXPECT_TRUE(save::KeyExists(PlayFabLogin::kPlayFabAccountKey));
  EXPECT_EQ(ServerDiamonds(identity), 3);
  EXPECT_EQ(core->DiamondCount, 3);
  EXPECT_FALSE(AnyLogLineHolds(identity));
}

TEST_F(PlayFabLoginFlow, ALoginThatFailedForAPassingReasonIsTriedAgainAfterGrowingDelays) {
  platform::backend::TitleSettings::Use({"LEXIQUOR", "DI", 3});
  Client().SetFailure(platform::backend::errors::kDatabaseBusy);
  auto core = CreateCore();
  // The core has to outlive the scene, as the purse read after the late success fills its cache.
  engine::DontDestroyOnLoad(core->Owner());
  auto login = CreateLogin();
  engine::Engine::Step();
  Settle();
  // The retries must go on without the object that sent the first login.
  engine::Destroy(login->Owner());  // the game goes on to the next scene

  // Each attempt comes `delay` seconds after the answer to the one before, however many frames
  // the back-end's worker took to answer.
  double answeredAt = engine::Time::Now();
  // The delay doubles from 2 to 32 seconds; the next would be 64 but is capped at 60, and the
  // second 60 shows that it stays there.
  for (const int delay : {2, 4, 8, 16, 32, 60, 60}) {
    SCOPED_TRACE(delay);
    // The log is cleared in each round, so exactly one failure means one attempt since then. Going
    // on after a mismatch would only shift the later rounds.
    ASSERT_EQ(LoginFailures(), 1);
    EXPECT_TRUE(
        plog::Contains("PlayFabのログインを" + std::to_string(delay) + "秒後にやり直します", plog::Level::Info));
    plog::Clear();
    const double triedAt = StepUntilAnAttemptIsAnswered(answeredAt + 120);
    // The small allowance covers rounding in the summed frame times, and the 0.1 seconds below
    // leave room for the frame in which the delay runs out.
    EXPECT_GE(triedAt - answeredAt, delay - 1e-6) << "not tried before the delay";
    EXPECT_LT(triedAt - answeredAt, delay + 0.1) << "tried once the delay is over";
    answeredAt = triedAt;
  }
  EXPECT_EQ(core->DiamondCount, 0);

  Client().SetFailure("");
  // The last failed attempt set a delay of 60 seconds, so 60.1 is enough for the next one to be
  // sent.
  engine::Engine::StepSeconds(60.1);
  Settle();
  EXPECT_TRUE(plog::Contains("PlayFabのログインに成功"));
  EXPECT_TRUE(save::KeyExists(PlayFabLogin::kPlayFabAccountKey));
  EXPECT_EQ(core->DiamondCount, 3);
}

TEST_F(PlayFabLoginFlow, ALoginThatIsNeverAnsweredLeavesThePurseAtZero) {
  Client().SetSilent(true);
  auto core = CreateCore();
  CreateLogin();
  engine::Engine::Step();
  Settle();
  engine::Engine::StepSeconds(3);
  EXPECT_EQ(core->DiamondCount, 0);
  // The identity is saved without waiting for an answer, while the account flag needs a successful
  // one. A later start can then try again with the same identity.
  EXPECT_FALSE(save::KeyExists(PlayFabLogin::kPlayFabAccountKey));
  EXPECT_TRUE(save::KeyExists(PlayFabLogin::kOriginalUuidKey));
}

TEST_F(PlayFabLoginFlow, TheLoginAnswerIsHandledEvenWhenTheSceneChangedMeanwhile) {
  // The latency keeps the answer outstanding after the one Step, so the login object is destroyed
  // between request and answer. Settle then delivers it, and the handler has to work without that
  // object.
  Client().SetLatencyFrames(5);
  auto core = CreateCore();
  engine::DontDestroyOnLoad(core->Owner());
  auto login = CreateLogin();
  engine::Engine::Step();
  engine::Destroy(login->Owner());
  Settle();
  EXPECT_FALSE(login.Alive());
  EXPECT_TRUE(save::KeyExists(PlayFabLogin::kPlayFabAccountKey));
  EXPECT_TRUE(plog::Contains("インベントリの情報の取得に成功"));
}

TEST_F(PlayFabLoginFlow, TheIdentityIsReadFromTheSaveWithoutAnyLoginObject) {
  EXPECT_FALSE(PlayFabLogin::main.Alive());
  const std::string made = PlayFabLogin::GetOriginalUUID();
  EXPECT_TRUE(engine::Guid::IsWellFormed(made));
  // The restart makes the second call depend on the save, which shows that the first call stored
  // what it made.
  Restart();
  EXPECT_EQ(PlayFabLogin::GetOriginalUUID(), made);
  EXPECT_TRUE(plog::Contains("UUIDを読込:" + MaskIdentity(made)));

  save::DeleteFile();  // "delete all data"
  // A copy kept in memory would return the old identity here; after the deletion a new one has to
  // be made. Making an identity doesn't set the account flag.
  const std::string next = PlayFabLogin::GetOriginalUUID();
  EXPECT_NE(next, made);
  EXPECT_FALSE(PlayFabLogin::IsCreatePlayFabAccount());
  EXPECT_FALSE(AnyLogLineHolds(made));
}

TEST(PlayFabMasking, TheLogShowsOnlyTheStartOfAnIdentity) {
  EXPECT_EQ(MaskIdentity("0b5c6a4e-1f2d-4c3b-9a8e-7d6c5b4a3f2e"), "0b5c6a4e…");
  // A short text must not be shown whole either: four characters give two, and an empty text gives
  // the ellipsis alone.
  EXPECT_EQ(MaskIdentity("abcd"), "ab…");
  EXPECT_EQ(MaskIdentity(""), "…");
}
