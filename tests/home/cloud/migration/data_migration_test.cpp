/*
 * Plays save transfer between devices end to end: one test runs several phones in turn, each with
 * its own data folder, against one SQLite server file. StartDevice writes a save, restarts the
 * game on it and walks to Home; OpenTransfer goes on to the transfer screen, where Issue and
 * TakeOver type, tap, wait for the answers and return the message texts. The server file outlives
 * the restarts, so what one phone issues the next can take over. ServerRows, OperatorListing and
 * Sql reach that file without going through the game's client.
 */
#include "cloud/migration/data_migration.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "base/log/log.h"
#include "cloud/migration/migration_texts.h"
#include "home/rewards/login_date.h"
#include "platform/backend/backend.h"
#include "platform/mobile_backend/mobile_backend.h"
#include "platform/save/save_file.h"
#include "player/playfab/playfab_core.h"
#include "player/playfab/playfab_login.h"
#include "service_logic/mobile_backend/mobile_store.h"
#include "support/home_fixture.h"
#include "support/server_purse.h"
#include "tools/backend_admin/row_admin.h"

using engine::Engine;
using ui::driver::IsShown;
using ui::driver::Press;
using ui::driver::TextOf;
using ui::driver::Type;
namespace texts = migration_texts;

namespace {

constexpr const char* kScreen = "DataMigration/Panel/";
constexpr const char* kOldIdentity = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
// The first eight digits of kOldIdentity, which is what the tests expect as the issued ID, so the
// two constants must change together.
constexpr const char* kOldId = "0f1e2d3c";
constexpr const char* kNewIdentity = "a1b2c3d4-1111-4222-8333-944455556666";

// Messages are compared as whole texts, so both the ID and the password must appear exactly.
std::string Issued(const std::string& id, const std::string& password) {
  return std::string(texts::kIssuedHead) + id + texts::kIssuedPassword + password + texts::kIssuedTail;
}

// The file as it is on disk once every save handed over is written.
std::string FileText(const std::filesystem::path& file) {
  // Saves are written in the background; without this wait the read could find the content from
  // before the last save.
  platform::save::WaitForPendingWrites();
  std::ifstream in(file, std::ios::binary);
  // A file that does not exist reads as an empty string, not as a failure.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Phones, each a run of the game on a data folder of its own, on one server.
class DataMigrationTest : public HomeFixture {
 protected:
  // The defaults count as no progress: a device started with {} takes over without a question,
  // while exp = 1 is already enough to be asked.
  struct Saved {
    std::string name = "テスト";
    int exp = 0;
    float stamina = 1;
    int coin = 0;
    int diamond = 0;
    int played = 0;  // practice questions 1 to this
  };

  // Lies beside the device folders, not in one of them, so every device of a test reaches the same
  // server.
  std::filesystem::path Server() const { return scratch_.path() / "server.sqlite3"; }

  // Launches the game on `device` with `saved` as its save and walks to Home.
  void StartDevice(const std::string& device, const std::string& identity, const Saved& saved) {
    // The folder is chosen before the restart so that the game comes up on this device's data.
    // Using a device name again returns to the same folder and overwrites its save.
    dataFolder_ = scratch_.path() / device;
    RestartGame();
    platform::backend::SetDatabasePath(Server());
    PlayerDataService save;
    save.Main->UserName = saved.name;
    save.Main->Exp = saved.exp;
    save.Main->Stamina = saved.stamina;
    save.Main->Coin = saved.coin;
    save.Main->Diamond = saved.diamond;
    save.Main->LastLoginDate = login_date::ToShortDate(base::DateTime::Today());
    // played = 15 gives the IDs 1 to 15, which a test later counts as 15 unlocked items.
    for (int id = 1; id <= saved.played; ++id) save.UnlockItemList.emplace_back(id);
    save.SavePlayerData();
    // Has to be in place before the walk to Home, since the login on the way uses it.
    platform::save::SaveString(PlayFabLogin::kOriginalUuidKey, identity);
    // A fatal failure inside a helper returns from that helper alone; the wrapper is what stops
    // the caller too.
    ASSERT_NO_FATAL_FAILURE(WalkToHome());
    ASSERT_TRUE(platform::backend::Client().Flush()) << "logged in";
  }
  void OpenTransfer() {
    ASSERT_TRUE(Press("Canvas/OptionButton"));
    ASSERT_TRUE(PressWhenShown("PopupOption/Panel/TransferButton"));
    ASSERT_TRUE(StepUntilShown("DataMigration"));
  }
  // The old device, with progress, on its transfer screen.
  void OldDeviceOnTransfer() {
    // In field order: Exp 3, Stamina 7, Coin 12, Diamond 40 and 15 questions. The header later
    // shows Stamina as Life and Coin as Paper.
    ASSERT_NO_FATAL_FAILURE(StartDevice("old", kOldIdentity, {"たろう", 3, 7, 12, 40, 15}));
    ASSERT_NO_FATAL_FAILURE(OpenTransfer());
  }
  // A new device, with nothing yet, on its transfer screen.
  void NewDeviceOnTransfer(const std::string& device = "new", const std::string& identity = kNewIdentity) {
    ASSERT_NO_FATAL_FAILURE(StartDevice(device, identity, {}));
    ASSERT_NO_FATAL_FAILURE(OpenTransfer());
  }

  // Lets every request be answered and its message open.
  static void Settle() {
    // Flush also covers answers held back by SetLatencyFrames: with a latency of 5, the three
    // frames below would not be enough.
    EXPECT_TRUE(platform::mobile_backend::Client().Flush());
    Engine::StepFrames(3);
  }
  // Leaves the tap to the caller, so that a test can start the issue by another path than the
  // button.
  static void TypeIssuePasswords(const std::string& password, const std::string& again) {
    ASSERT_TRUE(Type(std::string(kScreen) + "TakeoverPassword", password));
    ASSERT_TRUE(Type(std::string(kScreen) + "TakeoverPasswordAgain", again));
  }
  // Types the passwords, taps the issue button and gives what the screen then says.
  static std::vector<std::string> Issue(const std::string& password, const std::string& again) {
    TypeIssuePasswords(password, again);
    EXPECT_TRUE(Press(std::string(kScreen) + "IssueButton"));
    Settle();
    // Closes the messages as it reads them, so the next Issue returns its own texts alone.
    return TakeMessages();
  }
  static std::vector<std::string> Issue(const std::string& password) { return Issue(password, password); }
  static void TypeTakeOver(const std::string& id, const std::string& password) {
    // The input panel stays open between attempts, so the button that opens it is pressed for the
    // first one only.
    if (!IsShown(std::string(kScreen) + "ManualInput")) {
      ASSERT_TRUE(Press(std::string(kScreen) + "ReceiveButton"));
    }
    ASSERT_TRUE(Type(std::string(kScreen) + "ManualInput/IdField", id));
    ASSERT_TRUE(Type(std::string(kScreen) + "ManualInput/PasswordField", password));
  }
  // Types the ID and password, taps the take-over button and gives what the screen then says
  // (the closing message comes a second later).
  static std::vector<std::string> TakeOver(const std::string& id, const std::string& password) {
    TypeTakeOver(id, password);
    EXPECT_TRUE(Press(std::string(kScreen) + "ManualInput/TakeOverButton"));
    Settle();
    Engine::StepSeconds(1.1);
    // Unlike Issue, leaves the messages open: ConfirmOverwrite needs the question on screen, and
    // other tests press the closing message. A test that tries again calls TakeMessages in
    // between.
    return Messages();
  }

  // Accepts the overwrite question and gives what the screen then says.
  static std::vector<std::string> ConfirmOverwrite() {
    // Needs the question that TakeOver left open; with no message on screen the press fails.
    EXPECT_TRUE(Press("PopupMessage/Panel/Ok"));
    Settle();
    Engine::StepSeconds(1.1);
    return Messages();
  }

  // The texts of the open messages, oldest first.
  static std::vector<std::string> Messages() {
    std::vector<std::string> shown;
    for (const auto& root : MessageRoots())
      shown.push_back(root->Find("Panel/Message")->GetComponent<ui::Text>()->text);
    return shown;
  }
  // Closes every message with its OK, newest first, and gives their texts.
  static std::vector<std::string> TakeMessages() {
    // Read before the first press, since a closed message can no longer be found.
    auto shown = Messages();
    auto roots = MessageRoots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
      // Pressed through the object, because several open messages share one name and a path could
      // not tell them apart.
      EXPECT_TRUE(Press((*it)->Find("Panel/Ok")));
      Engine::Step();
    }
    return shown;
  }
  // Inactive messages are left out, so an empty list means that none is on screen.
  static std::vector<engine::Ref<engine::GameObject>> MessageRoots() {
    std::vector<engine::Ref<engine::GameObject>> roots;
    for (const auto& scene : engine::SceneManager::LoadedScenes())
      for (const auto& root : scene->RootObjects())
        if (root->Name() == "PopupMessage" && root->ActiveInHierarchy()) roots.push_back(root);
    return roots;
  }

  // The transfer rows as the operator's tool lists them.
  std::string OperatorListing() const {
    std::ostringstream out, err;
    EXPECT_EQ(backend_admin::RunRowCommand({"rows", "MIGRATION"}, Server(), out, err), 0) << err.str();
    return out.str();
  }
  // Reads the store directly, because the server refuses a client that asks for these rows.
  std::vector<platform::mobile_backend::Row> ServerRows() const {
    platform::mobile_backend::MobileStore store;
    // Open gives back an error, so false means that it worked.
    EXPECT_FALSE(store.Open(Server(), true));
    return store.Find(platform::mobile_backend::Query("MIGRATION"), {}, true).value;
  }
  // Runs SQL on the server's database through a connection of its own.
  void Sql(const std::string& sql) const {
    platform::mobile_backend::MobileStore tables;
    // The statements name the store's tables, which have to exist by then, so the store is opened
    // on the file first.
    ASSERT_FALSE(tables.Open(Server(), true));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Server().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // error stays null when the SQL succeeds. The text is streamed only on failure, and
    // sqlite3_free accepts null.
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(error, nullptr) << error;
    sqlite3_free(error);
    sqlite3_close(db);
  }

  // Loads through a service of its own, so it shows what was saved and not what the running game
  // holds in memory. Returned by value, as the service ends with the call.
  static PlayerDataEntity SavedRecord() {
    PlayerDataService saved;
    saved.LoadPlayerData();
    return *saved.Main;
  }
};

TEST_F(DataMigrationTest, AnIssuedSaveArrivesWholeOnTheNewDeviceWhichStartsAgainAsThatPlayer) {
  ASSERT_NO_FATAL_FAILURE(OldDeviceOnTransfer());
  // Paid diamonds are held by the server account and are not part of the save, so the 25 do not
  // travel in the file; they return once the new device logs in with the old identity.
  CreditDiamonds(kOldIdentity, 25);
  EXPECT_EQ(Issue("secret-77"), std::vector<std::string>{Issued(kOldId, "secret-77")});

  ASSERT_NO_FATAL_FAILURE(NewDeviceOnTransfer());
  CreditDiamonds(kNewIdentity, 9);
  // The credit was made on the server, so the game has to fetch it before it can count as
  // progress. Without it this device would have nothing to lose and no question would come.
  PlayFabCore::Instance()->GetUserInventory();
  ASSERT_TRUE(platform::backend::Client().Flush());
  ASSERT_EQ(TakeOver(kOldId, "secret-77"), std::vector<std::string>{texts::kOverwrite}) << "paid diamonds are progress";
  EXPECT_EQ(ConfirmOverwrite(), std::vector<std::string>{texts::kDone}) << "the completion is the only message";
  // The identity arrives with the save; it decides which account the next login opens.
  EXPECT_EQ(platform::save::LoadString(PlayFabLogin::kOriginalUuidKey), kOldIdentity);
  EXPECT_EQ(Record().UserName, "たろう");
  EXPECT_EQ(SavedRecord().Exp, 3);
  EXPECT_EQ(SVC::PlayerData()->UnlockItemList.size(), 15u);
  // The identity StartDevice wrote marks this copy as the new device's own save, since the
  // transferred one carries the old identity.
  const std::string aside = FileText(platform::save::SaveFilePath().string() + ".before-transfer-1");
  EXPECT_NE(aside.find(kNewIdentity), std::string::npos) << "the replaced save is kept aside";
  // Only the 40 free diamonds of the transferred save: the 9 paid ones belong to the other
  // account, and the 25 need the login below.
  EXPECT_EQ(TextOf("PlayerCore/Header/Diamond/Count"), "40") << "this device's paid diamonds are gone with its save";

  // Either button of the message leads to "Start", which logs in as the transferred player.
  ASSERT_TRUE(Press("PopupMessage/Panel/Ok"));
  ASSERT_TRUE(StepUntilScene("Start"));
  ASSERT_TRUE(platform::backend::Client().Flush());
  ASSERT_TRUE(Press("Canvas/StartButton"));
  ASSERT_TRUE(StepUntilScene("Home"));
  EXPECT_EQ(TextOf("PlayerCore/Header/Life/Count"), "7");
  EXPECT_EQ(TextOf("PlayerCore/Header/Paper/Count"), "12");
  EXPECT_EQ(TextOf("PlayerCore/Header/Diamond/Count"), "65") << "40 free and 25 paid diamonds";
  EXPECT_EQ(ServerDiamonds(kNewIdentity), 9) << "the new device's own account is left as it was";

  // The old device keeps its save; the ID is used up.
  ASSERT_NO_FATAL_FAILURE(NewDeviceOnTransfer("third", "b1b2c3d4-1111-4222-8333-944455556666"));
  // Both the ID and the password are right and the device is a fresh one, so the refusal can only
  // come from the earlier take-over.
  EXPECT_EQ(TakeOver(kOldId, "secret-77"), std::vector<std::string>{texts::kAlreadyDone});
}

// The issued ID is in lower case, 0f1e2d3c from 0F1E2D3C, but the identity itself must travel
// unchanged: its account was credited under the upper-case spelling.
TEST_F(DataMigrationTest, AnIdentityWrittenInUpperCaseIssuesAndKeepsItsAccount) {
  const std::string upper = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
  ASSERT_NO_FATAL_FAILURE(StartDevice("old", upper, {"たろう", 3, 7, 12, 40, 15}));
  CreditDiamonds(upper, 25);
  ASSERT_NO_FATAL_FAILURE(OpenTransfer());
  EXPECT_EQ(Issue("secret-77"), std::vector<std::string>{Issued(kOldId, "secret-77")});

  ASSERT_NO_FATAL_FAILURE(NewDeviceOnTransfer());
  ASSERT_EQ(TakeOver(kOldId, "secret-77"), std::vector<std::string>{texts::kDone});
  EXPECT_EQ(platform::save::LoadString(PlayFabLogin::kOriginalUuidKey), upper);
  ASSERT_TRUE(Press("PopupMessage/Panel/Ok"));
  ASSERT_TRUE(StepUntilScene("Start"));
  ASSERT_TRUE(platform::backend::Client().Flush());
  ASSERT_TRUE(Press("Canvas/StartButton"));
  ASSERT_TRUE(StepUntilScene("Home"));
  EXPECT_EQ(TextOf("PlayerCore/Header/Diamond/Count"), "65") << "the identity still finds its account's 25";
}

TEST_F(DataMigrationTest, AWrongIdOrPasswordIsRefusedAndChangesNothingHere) {
  ASSERT_NO_FATAL_FAILURE(OldDeviceOnTransfer());
  ASSERT_EQ(Issue("secret-77").size(), 1u);
  ASSERT_NO_FATAL_FAILURE(NewDeviceOnTransfer());
  // All cases run on one device against one issued ID, so failures add up. They must stay below
  // the limits per ID and per device, or the last take-over would be refused.
  const struct {
    const char* id;
    const char* password;
    const char* said;
  } cases[] = {
      {"ffffffff", "secret-77", texts::kNotConfirmed},  // nobody's ID
      {kOldId, "secret-78", texts::kNotConfirmed},
      {"0F1E2D3C", "secret-77", texts::kNotConfirmed},  // not sent: not an ID
      {"0f1e2d", "secret-77", texts::kNotConfirmed},
      {"", "secret-77", texts::kNotConfirmed},
      {kOldId, "", texts::kEnterPassword},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " / " + c.password);
    EXPECT_EQ(TakeOver(c.id, c.password), std::vector<std::string>{c.said});
    TakeMessages();
    EXPECT_EQ(platform::save::LoadString(PlayFabLogin::kOriginalUuidKey), kNewIdentity);
    EXPECT_EQ(Record().UserName, "テスト");
  }
  // Shows that the refusals above came from the input and not from an ID that could not be taken
  // over anyway.
  EXPECT_EQ(TakeOver(kOldId, "secret-77"), std::vector<std::string>{texts::kDone}) << "the ID is still open";
}

TEST_F(DataMigrationTest, TooManyWrongPasswordsLockTheIdUntilTheOldDeviceIssuesItAgain) {
  ASSERT_NO_FATAL_FAILURE(OldDeviceOnTransfer());
  ASSERT_EQ(Issue("secret-77").size(), 1u);
  ASSERT_NO_FATAL_FAILURE(NewDeviceOnTransfer());
  // Runs one short of the limit: each of these attempts is merely not confirmed, and the attempt
  // that reaches the limit is itself answered with the lock.
  for (int attempt = 1; attempt < service_logic::mobile_backend::transfer::kMaxFailedAttempts; ++attempt) {
    // The result is dropped because TakeMessages gives the same texts and also closes them.
    TakeOver(kOldId, "guess-" + std::to_string(attempt));
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{texts::kNotConfirmed}) << attempt;
  }
  TakeOver(kOldId, "guess-last");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{texts::kLocked});
  TakeOver(kOldId, "secret-77");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{texts::kLocked}) << "not even the right password opens it";
  EXPECT_EQ(Record().UserName, "テスト");

  // Issuing again gives the same ID with a new password and lifts the lock.
  ASSERT_NO_FATAL_FAILURE(OldDeviceOnTransfer());
  ASSERT_EQ(Issue("secret-88"), std::vector<std::string>{Issued(kOldId, "secret-88")});
  ASSERT_NO_FATAL_FAILURE(NewDeviceOnTransfer());
  EXPECT_EQ(TakeOver(kOldId, "secret-88"), std::vector<std::string>{texts::kDone});
  EXPECT_EQ(Record().UserName, "たろう");
}

TEST_F(DataMigrationTest, ADeviceGuessingAcrossIdsIsToldToWait) {
  ASSERT_NO_FATAL_FAILURE(OldDeviceOnTransfer());
  ASSERT_EQ(Issue("secret-77").size(), 1u);
  ASSERT_NO_FATAL_FAILURE(NewDeviceOnTransfer());
  // Each ID is tried once (a0000000, a0000001 and so on), so no single ID collects failures; what
  // adds up is the count for this device.
  for (int i = 0; i < service_logic::mobile_backend::transfer::kMaxClaimantFailures; ++i) {
    // Eight hex digits and the terminating null.
    char id[9];
    std::snprintf(id, sizeof id, "%08x", 0xa0000000u + static_cast<unsigned>(i));
    EXPECT_EQ(TakeOver(id, "guess-1"), std::vector<std::string>{texts::kNotConfirmed}) << i;
    TakeMessages();
  }
  // Refused although the ID and password are right, since the limit is on the device that asks.
  EXPECT_EQ(TakeOver(kOldId, "secret-77"), std::vector<std::string>{texts::kTooManyGuesses});
  EXPECT_EQ(Record().UserName, "テスト");
}

TEST_F(DataMigrationTest, AnEmptyOrShortPasswordIsRefusedOnEveryIssuePath) {
  ASSERT_NO_FATAL_FAILURE(OldDeviceOnTransfer());
  // The two direct calls do not pass through the button, so each path has to check the password
  // for itself.
  const std::function<void()> paths[] = {
      [] { Press(std::string(kScreen) + "IssueButton"); },
      [] { DataMigration::main->IssueAndroid(); },
      [] { DataMigration::main->IssueiOS(); },
  };
  // Length counts characters, not bytes: "あいうえお" is 15 bytes in UTF-8 but five characters, and too
  // short just like "12345".
  const struct {
    const char* password;
    const char* said;
  } cases[] = {
      {"", texts::kEnterPassword}, {"12345", texts::kPasswordTooShort}, {"あいうえお", texts::kPasswordTooShort}};
  for (size_t path = 0; path < std::size(paths); ++path)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(path) + " " + c.password);
      // Typed the same twice, so that a differing repetition cannot be what is refused.
      TypeIssuePasswords(c.password, c.password);
      paths[path]();
      Settle();
      EXPECT_EQ(TakeMessages(), std::vector<std::string>{c.said});
    }
  // A missing repetition is reported as a missing password, not as a difference.
  EXPECT_EQ(Issue("secret-77", ""), std::vector<std::string>{texts::kEnterPassword});
  EXPECT_EQ(Issue("secret-77", "secret-78"), std::vector<std::string>{texts::kPasswordsDiffer});
  // Six characters pass the length check, so this reaches the check for common passwords.
  EXPECT_EQ(Issue("123456", "123456"), std::vector<std::string>{texts::kPasswordTooCommon});
  EXPECT_TRUE(ServerRows().empty()) << "nothing reached the server";

  // The direct issue does not compare the repetition.
  TypeIssuePasswords("secret-77", "other");
  DataMigration::main->IssueAndroid();
  Settle();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{Issued(kOldId, "secret-77")});
  EXPECT_EQ(ServerRows().size(), 1u);
}

TEST_F(DataMigrationTest, AFailedUploadOrRowSaveIsReportedAndLeavesNothingToTakeOver) {
  // RAISE(ABORT) makes SQLite fail the insert, so the first two cases break one write each: the
  // file, or the row that would point to it.
  const struct {
    const char* name;
    const char* trigger;  // empty: the request fails as a whole
  } failures[] = {
      {"upload", "CREATE TRIGGER refuse BEFORE INSERT ON transfer_files BEGIN SELECT RAISE(ABORT, 'full'); END"},
      {"row",
       "CREATE TRIGGER refuse BEFORE INSERT ON object_rows WHEN NEW.class = 'MIGRATION'"
       " BEGIN SELECT RAISE(ABORT, 'full'); END"},
      {"request", ""},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.name);
    ASSERT_NO_FATAL_FAILURE(OldDeviceOnTransfer());
    if (*f.trigger)
      Sql(f.trigger);
    else
      platform::mobile_backend::Client().SetFailure("ServiceUnavailable");
    EXPECT_EQ(Issue("secret-77"), std::vector<std::string>{texts::kUploadFailed});
    // Dropped before the new device asks, so its refusal comes from there being nothing to take
    // over. The next round also creates a trigger of this name.
    if (*f.trigger) Sql("DROP TRIGGER refuse");
    EXPECT_TRUE(ServerRows().empty());
    ASSERT_NO_FATAL_FAILURE(NewDeviceOnTransfer());
    // An ID without a row gets the same answer as a wrong password.
    EXPECT_EQ(TakeOver(kOldId, "secret-77"), std::vector<std::string>{texts::kNotConfirmed});
  }
}

TEST_F(DataMigrationTest, ADownloadedFileThatIsNotASaveReplacesNothing) {
  // SQL expressions, pasted into the UPDATE below. In the last one hex() writes two characters for
  // each byte, so 600000 zero bytes become 1200000 characters of padding.
  const std::string notSaves[] = {
      "X'00ff00'",
      "CAST('{\"ORIGINAL_UUID\":{\"type\":\"string\",\"value\":\"x\"}}' AS BLOB)",  // no player record
      "CAST('{\"player_data\":{\"type\":\"string\",\"value\":\"3\"},\"pad\":{\"type\":\"string\",\"value\":\"' || "
      "hex(zeroblob(600000)) || '\"}}' AS BLOB)",  // over the size cap
  };
  int run = 0;
  for (const std::string& data : notSaves) {
    SCOPED_TRACE(run);
    ASSERT_NO_FATAL_FAILURE(OldDeviceOnTransfer());
    ASSERT_EQ(Issue("secret-77").size(), 1u);
    // Swaps the content after a proper issue, so the ID and password are accepted and only the
    // file is wrong.
    Sql("UPDATE transfer_files SET data = " + data);
    // Each round gets a folder of its own: new0, new1, new2.
    ASSERT_NO_FATAL_FAILURE(NewDeviceOnTransfer("new" + std::to_string(run++)));
    // Taken once the device is on the transfer screen, so that saves made while starting up do not
    // count as a change.
    const std::string before = FileText(platform::save::SaveFilePath());
    EXPECT_EQ(TakeOver(kOldId, "secret-77"), std::vector<std::string>{texts::kNotASave});
    EXPECT_EQ(FileText(platform::save::SaveFilePath()), before);
    EXPECT_EQ(Record().UserName, "テスト");
    TakeMessages();
    EXPECT_TRUE(
        ui::driver::Find(std::string(kScreen) + "ManualInput/TakeOverButton")->GetComponent<ui::Button>()->interactable)
        << "the screen works again";
  }
}

TEST_F(DataMigrationTest, ADeviceWithProgressIsAskedBeforeItsSaveIsOverwritten) {
  ASSERT_NO_FATAL_FAILURE(OldDeviceOnTransfer());
  ASSERT_EQ(Issue("secret-77").size(), 1u);
  ASSERT_NO_FATAL_FAILURE(StartDevice("new", kNewIdentity, {.name = "はなこ", .exp = 1}));
  ASSERT_NO_FATAL_FAILURE(OpenTransfer());

  EXPECT_EQ(TakeOver(kOldId, "secret-77"), std::vector<std::string>{texts::kOverwrite});
  ASSERT_TRUE(Press("PopupMessage/Panel/SecondButton"));  // declined
  Engine::Step();
  Settle();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Record().UserName, "はなこ");
  // The row is marked as taken over only when the question is accepted, so declining leaves the ID
  // open for the second try below.
  EXPECT_EQ(ServerRows().at(0).BoolOf("UserComfirm"), false) << "nothing was sent";

  EXPECT_EQ(TakeOver(kOldId, "secret-77"), std::vector<std::string>{texts::kOverwrite});
  EXPECT_EQ(ConfirmOverwrite(), std::vector<std::string>{texts::kDone});
  EXPECT_EQ(Record().UserName, "たろう");
  EXPECT_EQ(Record().Exp, 3);
}

TEST_F(DataMigrationTest, ADoubleTapSendsOneRequest) {
  ASSERT_NO_FATAL_FAILURE(OldDeviceOnTransfer());
  // Keeps the request running long enough for the second tap to meet it.
  platform::mobile_backend::Client().SetLatencyFrames(5);
  TypeIssuePasswords("secret-77", "secret-77");
  EXPECT_TRUE(Press(std::string(kScreen) + "IssueButton"));
  EXPECT_FALSE(Press(std::string(kScreen) + "IssueButton")) << "off while the request runs";
  // A direct call passes by the disabled button, so the method itself has to ignore it while a
  // request runs.
  DataMigration::main->IssueCode();
  Settle();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{Issued(kOldId, "secret-77")});
  EXPECT_EQ(ServerRows().size(), 1u);
  EXPECT_TRUE(Press(std::string(kScreen) + "IssueButton")) << "on again after the answer";
  Settle();
  TakeMessages();

  ASSERT_NO_FATAL_FAILURE(NewDeviceOnTransfer());
  // Set again for the new device, as the game was restarted in between.
  platform::mobile_backend::Client().SetLatencyFrames(5);
  TypeTakeOver(kOldId, "secret-77");
  EXPECT_TRUE(Press(std::string(kScreen) + "ManualInput/TakeOverButton"));
  EXPECT_FALSE(Press(std::string(kScreen) + "ManualInput/TakeOverButton"));
  DataMigration::main->ManualInpuAuthentioncation();
  Settle();
  Engine::StepSeconds(1.1);
  // A second request would have found the ID used up and added kAlreadyDone to the list.
  EXPECT_EQ(Messages(), std::vector<std::string>{texts::kDone}) << "no second take-over said it was done already";
}

TEST_F(DataMigrationTest, ThePasswordIsNowhereInTheClear) {
  const std::string password = "Pw-unique-4821";
  std::vector<std::string> lines;
  // Copies the log on each device, so the lines of the first run are still checked after the
  // restart.
  auto keepLog = [&] {
    for (const auto& entry : base::log::Entries()) lines.push_back(entry.text);
  };
  ASSERT_NO_FATAL_FAILURE(OldDeviceOnTransfer());
  TypeIssuePasswords(password, password);
  std::string dots;
  // One dot for each character; size() counts them correctly because this password is plain ASCII.
  for (size_t i = 0; i < password.size(); ++i) dots += "●";
  Engine::Step();
  EXPECT_EQ(TextOf(std::string(kScreen) + "TakeoverPassword"), dots) << "the field shows dots";
  ASSERT_TRUE(Press(std::string(kScreen) + "IssueButton"));
  Settle();
  ASSERT_EQ(TakeMessages(), std::vector<std::string>{Issued(kOldId, password)});
  keepLog();
  ASSERT_NO_FATAL_FAILURE(NewDeviceOnTransfer());
  // Becomes "wrong-Pw-u", which does not contain the whole password, so the searches below cannot
  // match because of this attempt.
  TakeOver(kOldId, "wrong-" + password.substr(0, 4));
  TakeMessages();
  ASSERT_EQ(TakeOver(kOldId, password), std::vector<std::string>{texts::kDone});
  keepLog();

  for (const auto& line : lines) EXPECT_EQ(line.find(password), std::string::npos) << line;
  // SQLite may keep recent writes in the -wal file before they reach the database, so that file is
  // searched too. One that does not exist reads as empty and passes.
  for (const char* suffix : {"", "-wal", "-shm"})
    EXPECT_EQ(FileText(Server().string() + suffix).find(password), std::string::npos) << "database file" << suffix;
  const std::string listing = OperatorListing();
  // Proves that the listing holds the row; the two absence checks after it would pass on an empty
  // text as well.
  EXPECT_NE(listing.find("UserComfirm"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("Passward"), std::string::npos) << listing;
  EXPECT_EQ(listing.find(password), std::string::npos);
  // Becomes true only for the error NotAllowed: returned rows or another error leave it false and
  // fail the test.
  bool refused = false;
  platform::mobile_backend::Client().Find(
      platform::mobile_backend::Query("MIGRATION"), [](const std::vector<platform::mobile_backend::Row>&) {},
      [&](const platform::mobile_backend::Error& error) { refused = error.code == "NotAllowed"; });
  // The callbacks refer to a local variable, so the answer has to arrive before the test ends.
  Settle();
  EXPECT_TRUE(refused) << "no client reads the rows";
}
