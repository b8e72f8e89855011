/*
 * Exercises moving a save file from one device to another under a short ID and a password. Issue
 * and Claim go through the client as a game would and flush before returning, while OperatorRows,
 * Sql and Refuse reach the same database file from the side to see or break what the store does.
 * An issue writes a file, a row and a password hash; a claim checks the password, hands the file
 * out once and marks the rows used. The last tests call MobileStore directly, to name the claiming
 * device and to step in between the password check and the write.
 */
#include "service_logic/mobile_backend/transfer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "service_logic/mobile_backend/mobile_store.h"
#include "service_logic/mobile_backend/password_hash.h"
#include "support/mobile_backend_fixture.h"

using platform::mobile_backend::MobileStore;
using platform::mobile_backend::Value;
namespace transfer = service_logic::mobile_backend::transfer;

namespace {

// The transfer ID has to be the first eight characters of this identity in lower case, so kCode
// and kIdentity must change together.
constexpr const char* kIdentity = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
constexpr const char* kCode = "0f1e2d3c";

}  // namespace

class Transfer : public MobileBackendFixture {
 protected:
  void SetUp() override {
    MobileBackendFixture::SetUp();
    client_.SetIdentity(kIdentity);
  }

  // Queues the issue and flushes before returning, so the caller reads a settled answer, either
  // Done or an error code. The default file and code are valid ones, which lets a test vary just
  // the part it is about.
  Answered<Done> Issue(const std::string& password, Bytes file = {'s', 'a', 'v', 'e'},
                       const std::string& code = kCode) {
    Answered<Done> answer;
    client_.IssueTransfer(code, password, "Android", std::move(file), answer.OnSuccess(), answer.OnError());
    EXPECT_TRUE(client_.Flush());
    return answer;
  }
  // The counterpart of Issue: a successful claim carries the file's bytes, a refused one just an
  // error code.
  Answered<Bytes> Claim(const std::string& password, const std::string& code = kCode) {
    Answered<Bytes> answer;
    client_.ClaimTransfer(code, password, answer.OnSuccess(), answer.OnError());
    EXPECT_TRUE(client_.Flush());
    return answer;
  }
  // The rows as the operator's tool sees them.
  std::vector<Row> OperatorRows() const {
    MobileStore store;
    // Open hands back an error that tests false on success, hence the EXPECT_FALSE.
    EXPECT_FALSE(store.Open(DatabaseFile(), false));
    auto rows = store.Find(Query(transfer::kClass), {}, true);
    EXPECT_TRUE(rows.ok) << rows.error.Report();
    return rows.value;
  }
  // One entry for each stored row. A row without the flag would give an empty optional, which
  // equals neither true nor false, so comparing the whole list also checks the number of rows.
  std::vector<std::optional<bool>> UsedFlags() const {
    std::vector<std::optional<bool>> flags;
    for (const Row& row : OperatorRows()) flags.push_back(row.BoolOf(transfer::kUsedField));
    return flags;
  }
  // Runs SQL on the database file through a connection of its own (triggers, raw reads).
  std::vector<std::string> Sql(const std::string& sql) const {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(DatabaseFile().c_str(), &db), SQLITE_OK);
    std::vector<std::string> texts;
    char* error = nullptr;
    // The callback runs once per result row and appends each column, so several columns come out
    // as one flat list, with NULL as an empty string. It captures nothing, as a C function pointer
    // requires; the list travels through the void pointer instead. Returning 0 lets the query go
    // on, any other value would abort it.
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int columns, char** values, char**) {
          for (int i = 0; i < columns; ++i)
            static_cast<std::vector<std::string>*>(out)->push_back(values[i] ? values[i] : "");
          return 0;
        },
        &texts, &error);
    EXPECT_EQ(error, nullptr) << error;
    // SQLite allocates the message, so it is freed with SQLite's own function, which takes null as
    // well.
    sqlite3_free(error);
    sqlite3_close(db);
    return texts;
  }
  // Makes every write of the kind `when` describes fail inside the database.
  void Refuse(const std::string& name, const std::string& when) const {
    // RAISE(ABORT) fails the statement and undoes that statement alone. Earlier writes of the same
    // transaction stay until the store rolls them back, which is what the tests using this check.
    Sql("CREATE TRIGGER " + name + " " + when + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
};

TEST_F(Transfer, AClaimGivesTheFileOnceThenTheIdIsUsedAndTheFileGone) {
  // The bytes 0x00 and 0xff show that the file is kept as binary: text handling would stop at the
  // zero or stumble over the invalid UTF-8.
  ASSERT_TRUE(Issue("secret-1", {0x00, 0xff, 'x'}).value);
  auto rows = OperatorRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].owner, kIdentity);
  // Compares the whole map, so an extra field such as the hash would fail here even though nobody
  // asks for it by name.
  EXPECT_EQ(rows[0].fields, (std::map<std::string, Value>{{"Code", Value{std::string(kCode)}},
                                                          {"Device", Value{std::string("Android")}},
                                                          {"UserComfirm", Value{false}}}))
      << "the hash stays in the store";

  auto claimed = Claim("secret-1");
  ASSERT_TRUE(claimed.value) << claimed.ErrorCode();
  EXPECT_EQ(*claimed.value, (Bytes{0x00, 0xff, 'x'}));
  EXPECT_EQ(UsedFlags(), (std::vector<std::optional<bool>>{true}));
  EXPECT_TRUE(Sql("SELECT code FROM transfer_files").empty());
  // Only someone with the right password learns that the ID was used; a wrong password gets the
  // same answer as an ID that doesn't exist.
  EXPECT_EQ(Claim("secret-1").ErrorCode(), "TransferUsed");
  EXPECT_EQ(Claim("secret-2").ErrorCode(), "TransferNotFound");
}

TEST_F(Transfer, ANewIssueClosesTheEarlierRowsSoOnlyTheNewestPasswordTakesOverAndEveryRowIsUsed) {
  ASSERT_TRUE(Issue("first-pass", {'1'}).value);
  ASSERT_TRUE(Issue("second-pass", {'2'}).value);
  // The first row counts as used although its file was never claimed: the second issue closed it
  // and left its own row open.
  EXPECT_EQ(UsedFlags(), (std::vector<std::optional<bool>>{true, false}));
  EXPECT_EQ(Claim("first-pass").ErrorCode(), "TransferNotFound");
  auto claimed = Claim("second-pass");
  ASSERT_TRUE(claimed.value) << claimed.ErrorCode();
  EXPECT_EQ(*claimed.value, Bytes{'2'});
  EXPECT_EQ(UsedFlags(), (std::vector<std::optional<bool>>{true, true}));

  // Issued again after a take-over, the ID opens with the new file.
  ASSERT_TRUE(Issue("third-pass", {'3'}).value);
  EXPECT_EQ(Claim("third-pass").value, Bytes{'3'});
}

TEST_F(Transfer, AnIdentityWrittenInUpperCaseIssuesItsIdInLowerCase) {
  const std::string upper = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
  // Replaces the identity SetUp gave. Issue still sends the lower-case kCode, so the ID has to be
  // matched against the identity without regard to case.
  client_.SetIdentity(upper);
  auto issued = Issue("secret-1");
  ASSERT_TRUE(issued.value) << issued.ErrorCode();
  ASSERT_EQ(OperatorRows().size(), 1u);
  EXPECT_EQ(OperatorRows()[0].owner, upper) << "the row keeps the identity as it is";
  EXPECT_EQ(Issue("secret-1", {'x'}, "0F1E2D3C").ErrorCode(), "InvalidTransferCode") << "IDs are lower case only";
  EXPECT_EQ(Claim("secret-1").value, (Bytes{'s', 'a', 'v', 'e'}));
}

TEST_F(Transfer, WrongPasswordsLockTheIdUntilItsDeviceIssuesItAgain) {
  ASSERT_TRUE(Issue("right-pass").value);
  // Runs one time fewer than the limit. The wrong password after the loop is the one that reaches
  // it, and it already gets the lock's answer.
  for (int attempt = 1; attempt < transfer::kMaxFailedAttempts; ++attempt)
    EXPECT_EQ(Claim("wrong-" + std::to_string(attempt)).ErrorCode(), "TransferNotFound") << attempt;
  EXPECT_EQ(Claim("wrong-last").ErrorCode(), "TooManyAttempts");
  EXPECT_EQ(Claim("right-pass").ErrorCode(), "TooManyAttempts") << "locked even for the right password";
  // A lock is no use: the row stays open, which keeps a locked ID apart from a claimed one.
  EXPECT_EQ(UsedFlags(), (std::vector<std::optional<bool>>{false}));

  // An unknown ID answers as a wrong password does, and counts toward no lock.
  for (int attempt = 0; attempt < transfer::kMaxFailedAttempts + 1; ++attempt)
    EXPECT_EQ(Claim("whatever", "ffffffff").ErrorCode(), "TransferNotFound");
  EXPECT_TRUE(Sql("SELECT code FROM transfer_attempts WHERE code = 'ffffffff'").empty());

  ASSERT_TRUE(Issue("new-pass", {'n'}).value);
  // Had the old count survived the new issue, this single wrong guess would answer
  // TooManyAttempts.
  EXPECT_EQ(Claim("wrong-again").ErrorCode(), "TransferNotFound");
  EXPECT_EQ(Claim("new-pass").value, Bytes{'n'});
}

TEST_F(Transfer, RefusedIssuesAndClaimsStoreNothing) {
  // Each row breaks one rule and keeps the rest valid. The codes fail by capitals, by having seven
  // characters, by a trailing quote and by belonging to another identity; the passwords are empty,
  // five characters long or one byte over the limit; the last file is one byte too large.
  const struct {
    std::string code;
    std::string password;
    std::size_t fileBytes;
    const char* error;
  } cases[] = {
      {"0F1E2D3C", "secret-1", 4, "InvalidTransferCode"},
      {"0f1e2d3", "secret-1", 4, "InvalidTransferCode"},
      {"0f1e2d3c'", "secret-1", 4, "InvalidTransferCode"},
      {"a1b2c3d4", "secret-1", 4, "InvalidTransferCode"},  // not this identity's
      {kCode, "", 4, "InvalidPassword"},
      {kCode, "12345", 4, "InvalidPassword"},
      {kCode, std::string(transfer::kMaxPasswordBytes + 1, 'p'), 4, "InvalidPassword"},
      {kCode, "secret-1", transfer::kMaxFileBytes + 1, "FileTooLarge"},
  };
  for (const auto& c : cases) {
    // Cuts the password to ten characters, or the overlong one would flood the trace.
    SCOPED_TRACE(c.code + " " + c.password.substr(0, 10));
    EXPECT_EQ(Issue(c.password, Bytes(c.fileBytes, 'x'), c.code).ErrorCode(), c.error);
  }
  client_.SetIdentity("");
  EXPECT_EQ(Issue("secret-1").ErrorCode(), "NoIdentity");
  // The checks come after all the refusals, so a row or file left behind by any one of them would
  // show.
  EXPECT_TRUE(OperatorRows().empty());
  EXPECT_TRUE(Sql("SELECT code FROM transfer_files").empty());

  // Six characters of any script make a password.
  client_.SetIdentity(kIdentity);
  // These six characters take 18 bytes in UTF-8. The lower limit counts characters, while the
  // upper one is a number of bytes.
  EXPECT_TRUE(Issue("ひみつのあい").value);
  // Both arguments are bad here, and the answer names the code: its form is judged before the
  // password.
  EXPECT_EQ(Claim("", "0f1e2d3C").ErrorCode(), "InvalidTransferCode");
}

TEST_F(Transfer, AnIssueStoresFileAndRowTogetherOrNeither) {
  ASSERT_TRUE(Issue("old-pass", {'o'}).value);
  // Each trigger stops a different write of one issue. The file's trigger watches for UPDATE
  // because the first issue already stored a file under this ID, which the second one overwrites.
  const struct {
    const char* name;
    const char* when;
  } failures[] = {
      {"no_file", "BEFORE UPDATE ON transfer_files"},
      {"no_row", "BEFORE INSERT ON object_rows WHEN NEW.class = 'MIGRATION'"},
      {"no_field", "BEFORE INSERT ON object_fields WHEN NEW.name = 'Passward'"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.name);
    Refuse(f.name, f.when);
    EXPECT_EQ(Issue("new-pass", {'n'}).ErrorCode(), "DatabaseError");
    Sql(std::string("DROP TRIGGER ") + f.name);
    // A single false covers two things: the old row wasn't closed, and no new row was left half
    // written.
    EXPECT_EQ(UsedFlags(), (std::vector<std::optional<bool>>{false})) << "the old row stays open";
  }
  EXPECT_EQ(Claim("old-pass").value, Bytes{'o'}) << "with its old file";
}

TEST_F(Transfer, AClaimThatCannotMarkTheRowsKeepsTheFileAndTheIdOpen) {
  ASSERT_TRUE(Issue("secret-1", {'f'}).value);
  // Set up after the issue, so it hits the claim's marking of the row and not the issue itself.
  Refuse("no_marking", "BEFORE UPDATE ON object_fields WHEN NEW.name = 'UserComfirm'");
  EXPECT_EQ(Claim("secret-1").ErrorCode(), "DatabaseError");
  Sql("DROP TRIGGER no_marking");
  EXPECT_EQ(UsedFlags(), (std::vector<std::optional<bool>>{false}));
  // The second claim succeeds only if the failed one neither removed the file nor marked the row.
  EXPECT_EQ(Claim("secret-1").value, Bytes{'f'});
}

TEST_F(Transfer, TheRowsFilesAndHashesAreClosedToEveryOtherRequest) {
  ASSERT_TRUE(Issue("secret-1", {'f'}).value);
  EXPECT_EQ(Find(Query(transfer::kClass)).ErrorCode(), "NotAllowed");
  EXPECT_EQ(Find(Query(transfer::kClass).WhereEqualTo("Code", Value{std::string(kCode)})).ErrorCode(), "NotAllowed");
  EXPECT_EQ(Count(Query(transfer::kClass)).ErrorCode(), "NotAllowed");
  Row forged(transfer::kClass);
  forged.Set("Code", Value{std::string(kCode)});
  forged.Set("UserComfirm", Value{false});
  EXPECT_EQ(Save(forged).ErrorCode(), "NotAllowed");
  Row stored = OperatorRows().at(0);
  // The asking client has the very identity that owns this row, so ownership opens nothing here.
  EXPECT_EQ(Delete(stored).ErrorCode(), "NotAllowed");
  Answered<Bytes> fetched;
  client_.FetchFile(kCode, fetched.OnSuccess(), fetched.OnError());
  ASSERT_TRUE(client_.Flush());
  EXPECT_EQ(fetched.ErrorCode(), "FileNotFound") << "the file store cannot reach a transfer file";

  // Not even the operator compares on, writes or reads the hash.
  MobileStore store;
  ASSERT_FALSE(store.Open(DatabaseFile(), false));
  // Read straight from the table, as the store leaves this field out of the rows it returns, even
  // for the operator.
  const std::string hash = Sql("SELECT value FROM object_fields WHERE name = 'Passward'").at(0);
  // Filtering, counting and sorting would each tell something about the hash without showing it:
  // repeated comparisons could narrow the value down. They are therefore refused as invalid
  // queries.
  EXPECT_EQ(store.Find(Query(transfer::kClass).WhereEqualTo("Passward", Value{hash}), {}, true).error.code,
            "InvalidQuery");
  EXPECT_EQ(
      store.Count(Query(transfer::kClass).WhereGreaterThan("Passward", Value{std::string()}), {}, true).error.code,
      "InvalidQuery");
  EXPECT_EQ(store.Find(Query(transfer::kClass).OrderByAscending("Passward"), {}, true).error.code, "InvalidQuery");
  stored.Set("Passward", Value{std::string("secret-2")});
  EXPECT_EQ(store.Save(stored, "", "", true).error.code, "InvalidQuery");

  // What is stored is a salted Argon2id hash of the password.
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
  EXPECT_EQ(hash.find("secret-1"), std::string::npos);
  EXPECT_TRUE(platform::mobile_backend::VerifyPassword(hash, "secret-1"));
  // Hashing the same password twice gives different text, so hashes can't be compared as strings;
  // VerifyPassword has to read the salt from the stored one.
  EXPECT_NE(platform::mobile_backend::HashPassword("secret-1"), hash) << "each hash has a salt of its own";
}

// A claim checks its password with no lock held, so wrong guesses never hold up other writers;
// it takes the write lock only to count the failure or complete, checking the ID again there.
TEST_F(Transfer, APasswordIsCheckedWithoutTheWriteLockAndAnIdChangedMeanwhileIsCheckedAgain) {
  ASSERT_TRUE(Issue("first-pass", {'o', 'l', 'd'}).value);
  // Lets the client finish its work first, so that from here on the test alone decides who touches
  // the database.
  client_.WaitIdle();
  MobileStore store;
  ASSERT_FALSE(store.Open(DatabaseFile(), false));
  int checks = 0;
  // Runs inside ClaimTransfer just before the password check. BEGIN IMMEDIATE asks for the write
  // lock at once, and this connection sets no busy time-out, so it would fail with SQLITE_BUSY if
  // the claim held the lock.
  store.beforePasswordCheck = [&] {
    ++checks;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DatabaseFile().c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr), SQLITE_OK)
        << "another writer goes ahead while the password is checked";
    sqlite3_close(other);
  };
  EXPECT_EQ(store.ClaimTransfer(kCode, "wrong-pass", "device-b").error.code, "TransferNotFound");
  EXPECT_EQ(store.ClaimTransfer("0a0a0a0a", "wrong-pass", "device-b").error.code, "TransferNotFound");
  EXPECT_EQ(checks, 2) << "an unknown ID costs the same check as a known one";

  // The device issues again while a claim with the old password is being checked.
  store.beforePasswordCheck = [&] {
    store.beforePasswordCheck = nullptr;
    ASSERT_TRUE(Issue("second-pass", {'n', 'e', 'w'}).value);
    client_.WaitIdle();
  };
  // The password was right for the hash read first, but by the time the claim takes the write lock
  // the ID has a new one. The check under the lock finds the old password wrong, so the new file
  // isn't handed to its holder.
  EXPECT_EQ(store.ClaimTransfer(kCode, "first-pass", "device-b").error.code, "TransferNotFound");
  auto claimed = store.ClaimTransfer(kCode, "second-pass", "device-b");
  ASSERT_TRUE(claimed.ok) << claimed.error.Report();
  EXPECT_EQ(claimed.value, (Bytes{'n', 'e', 'w'}));
}

TEST_F(Transfer, OneDeviceGuessingAcrossIdsIsStoppedForAWhileAndOthersAreNot) {
  ASSERT_TRUE(Issue("right-pass").value);
  client_.WaitIdle();
  MobileStore store;
  ASSERT_FALSE(store.Open(DatabaseFile(), false));
  // Each guess goes to a different, unknown ID, so no ID comes near its own lock. What adds up is
  // the count kept for the device "guesser".
  for (int i = 0; i < transfer::kMaxClaimantFailures; ++i) {
    // Eight hex digits and the closing null: the codes run a0000000, a0000001 and so on, all well
    // formed.
    char code[9];
    std::snprintf(code, sizeof code, "%08x", 0xa0000000u + static_cast<unsigned>(i));
    EXPECT_EQ(store.ClaimTransfer(code, "guess-" + std::to_string(i), "guesser").error.code, "TransferNotFound");
  }
  // The password is right and the ID has no failures; the claimant alone is the reason for the
  // refusal.
  EXPECT_EQ(store.ClaimTransfer(kCode, "right-pass", "guesser").error.code, "TooManyGuesses");

  // Moves the start of the window into the past instead of waiting for it to run out.
  Sql("UPDATE transfer_claimants SET since = since - " + std::to_string(transfer::kClaimantWindowSeconds));
  EXPECT_EQ(store.ClaimTransfer("a0000000", "guess", "guesser").error.code, "TransferNotFound")
      << "a window that ran out counts from nothing";
  auto claimed = store.ClaimTransfer(kCode, "right-pass", "another-device");
  EXPECT_TRUE(claimed.ok) << claimed.error.Report();
}

TEST_F(Transfer, TheCommonestPasswordsAreRefusedAtIssue) {
  // An empty error stands for an accepted password. "1234567x" shows that a single letter after a
  // common run is enough to pass.
  const std::pair<const char*, const char*> cases[] = {{"123456", "CommonPassword"},
                                                       {"Password1", "CommonPassword"},
                                                       {"QWERTY", "CommonPassword"},
                                                       {"k7#pQ2", ""},
                                                       {"1234567x", ""},
                                                       {"さくらさくら", ""}};
  for (const auto& [password, error] : cases) {
    SCOPED_TRACE(password);
    EXPECT_EQ(Issue(password).ErrorCode(), error);
  }
}
