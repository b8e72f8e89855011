/*
 * Parses an operator's command line, resolves the named account in the database file and prints or
 * credits its purse. The words pass through fixed stages: help, the --db prefix, the row commands,
 * then show and credit, whose arguments are checked before the file is looked at. LookUp turns the
 * account word into one Account by trying the exact id, the owner key and the short code in that
 * order. Show and Credit then work from that account's player id, with results going to `out` and
 * errors to `err`.
 */
#include "tools/backend_admin/admin_command.h"

#include <charconv>
#include <ctime>
#include <optional>

#include "platform/backend/settings.h"
#include "service_logic/backend/store.h"
#include "tools/backend_admin/printable_text.h"
#include "tools/backend_admin/row_admin.h"

namespace backend_admin {
namespace {

using namespace service_logic::backend;
using platform::backend::DatabasePath;
using platform::backend::TitleSettings;

constexpr int kDone = 0;
constexpr int kFailed = 1;
// RunAdminCommand compares RunRowCommand's status with this value, so the status numbers here and
// in row_admin.cpp have to stay equal.
constexpr int kBadUsage = 2;

// The settings show a player the first 8 characters of the device identity, the custom id.
constexpr std::size_t kShownCodeLength = 8;
// LookUp's own error code for a shared short code; RunAdminCommand prints it in front of the
// message as it does the store's codes.
constexpr const char* kAmbiguousAccount = "AmbiguousAccount";

// kRowCommandsUsage is a compile-time constant, so it is ready when this string is built during
// static initialization.
const std::string kUsage =
    "usage: lexiquor-backend-admin [--db FILE] show <account>\n"
    "       lexiquor-backend-admin [--db FILE] credit <account> <amount>\n"
    "  show    prints the account and the balances of its purse (bytes other than printable\n"
    "          ASCII as \\xNN, a backslash as \\\\)\n"
    "  credit  adds <amount> (a whole number from 1 to 2147483647) of the title's currency\n"
    "  --db    the database file (default: $LEXIQUOR_BACKEND_DB, else backend.sqlite3 in the data folder;\n"
    "          lexiquor-server's own is the file of its --db)\n"
    "<account> is a custom id, a player id, or the 8-character code the game's settings show (a\n"
    "code that two accounts share is refused; the server keeps no custom id, so codes name none of\n"
    "its accounts)\n"
    "The mobile back-end's rows, in the same file:\n" +
    std::string(kRowCommandsUsage);

// A whole number from 1 to INT_MAX, written with digits only.
std::optional<int> ParseAmount(const std::string& text) {
  // The digit check keeps out a minus sign, which from_chars would accept.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "2147483648" passes the digit check but overflows int, which from_chars reports as an error;
  // "0" parses and is stopped by the last condition, while "007" gives 7.
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

// Second 0 gives "1970-01-01 00:00:00 UTC"; a time whose year does not fit into std::tm comes back
// as the bare number of seconds.
std::string UniversalTime(std::int64_t unixSeconds) {
  const std::time_t time = static_cast<std::time_t>(unixSeconds);
  std::tm parts{};
  if (gmtime_r(&time, &parts) == nullptr) return std::to_string(unixSeconds);
  // A four-digit year makes 23 characters; even a ten-digit year with a minus sign makes 30, which
  // fits with the terminator.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
  return text;
}

// The account named by its player id, its custom id or the code the settings show; a code
// that several accounts share names none of them.
Outcome<Account> LookUp(Store& store, const std::string& id,
                        const std::function<std::string(std::string_view)>& ownerKeyOf) {
  using Result = Outcome<Account>;
  // The later steps run only after kAccountNotFound, so a different store error is returned as it
  // is and not taken for a missing account.
  auto exact = store.FindAccount(id);
  if (!exact.ok && exact.error.code == errors::kAccountNotFound && ownerKeyOf) {
    // The server files an account under its custom id's owner key.
    auto filed = store.PlayerIdOf(ownerKeyOf(id));
    // If this lookup fails, `exact` still holds the not-found result and the search goes on to the
    // short code.
    if (filed.ok) return store.FindAccount(filed.value);
  }
  // The length is compared exactly: a word of 7 or 9 bytes is never tried as a code and gets the
  // result of the first lookup.
  if (exact.ok || exact.error.code != errors::kAccountNotFound || id.size() != kShownCodeLength) return exact;
  const auto found = store.FindAccountsByCode(id);
  if (!found.ok) return Result::Failure(found.error);
  // A code is accepted only with a single match; picking one of several could credit the wrong
  // player.
  if (found.value.size() == 1) return Result::Success(found.value.front());
  if (found.value.empty())
    return Result::Failure(errors::kAccountNotFound, "no account has this player id, custom id or code");
  // Player ids only: a custom id is the account's only credential.
  std::string message = std::to_string(found.value.size()) +
                        " accounts have a custom id starting with this code; name one by its player id:";
  // The creation times help to tell the accounts apart, and a listed player id can be given as
  // <account> in the next try.
  for (const Account& account : found.value)
    message += "\n  " + Printable(account.playerId) + " (created " + UniversalTime(account.createdAt) + ")";
  return Result::Failure(kAmbiguousAccount, message);
}

// Reads the balances before printing anything, so a failed read leaves `out` without a
// half-finished report.
int Show(Store& store, const Account& account, std::ostream& out, std::ostream& err) {
  const auto balances = store.ReadBalances(account.playerId);
  if (!balances.ok) {
    err << "error: " << balances.error.Report() << "\n";
    return kFailed;
  }
  out << "player id:  " << Printable(account.playerId) << "\n"
      << "custom id:  " << Printable(account.customId) << "\n"
      << "created at: " << UniversalTime(account.createdAt) << "\n";
  if (balances.value.empty()) out << "purse:      empty\n";
  for (const auto& [code, balance] : balances.value) out << "balance " << Printable(code) << ": " << balance << "\n";
  return kDone;
}

// Takes the currency from the title's settings, not from the command line, and prints the balance
// that ChangeBalance returned, without a second read. ParseAmount has made sure that `amount` is
// at least 1.
int Credit(Store& store, const Account& account, int amount, std::ostream& out, std::ostream& err) {
  const std::string currency = TitleSettings::Current().currencyCode;
  const auto changed = store.ChangeBalance(account.playerId, currency, amount);
  if (!changed.ok) {
    err << "error: " << changed.error.Report() << "\n";
    return kFailed;
  }
  out << "credited " << amount << " " << currency << " to " << Printable(account.playerId) << "; balance "
      << changed.value.balance << "\n";
  return kDone;
}

}  // namespace

int RunAdminCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const std::function<std::string(std::string_view)>& ownerKeyOf) {
  std::vector<std::string> words = args;
  std::filesystem::path database = DatabasePath();
  // Help is recognised only as the very first word; after --db FILE it counts as an unknown
  // command and gives status 2.
  if (!words.empty() && (words[0] == "--help" || words[0] == "-h")) {
    out << kUsage;
    return kDone;
  }
  if (!words.empty() && words[0] == "--db") {
    if (words.size() < 2 || words[1].empty()) {
      err << "error: --db needs a file\n" << kUsage;
      return kBadUsage;
    }
    database = words[1];
    // With the two words gone, the code below can count from the command: `--db f show x` becomes
    // `show x`, two words.
    words.erase(words.begin(), words.begin() + 2);
  }
  // Row commands go first and do their own file check, because row-set may create the database
  // while show and credit need an existing one. An empty optional means that the words belong to
  // show or credit, if to anything.
  if (auto status = RunRowCommand(words, database, out, err)) {
    if (*status == kBadUsage) err << kUsage;
    return *status;
  }
  const bool show = words.size() == 2 && words[0] == "show";
  const bool credit = words.size() == 3 && words[0] == "credit";
  if (!show && !credit) {
    err << kUsage;
    return kBadUsage;
  }
  std::optional<int> amount;
  // After this check a credit command has a value in `amount`, which the dereference in the last
  // line relies on. `credit x 0` ends here with status 2 whether or not the database exists.
  if (credit && !(amount = ParseAmount(words[2]))) {
    err << "error: the amount must be a whole number from 1 to 2147483647, not \"" << words[2] << "\"\n";
    return kBadUsage;
  }

  // Fails for a folder as well as for a missing file; a symbolic link to a regular file passes.
  if (!std::filesystem::is_regular_file(database)) {
    err << "error: there is no back-end database at " << database.string()
        << " (the game makes it at its first login)\n";
    return kFailed;
  }
  Store store;
  if (auto error = store.Open(database, Store::OpenMode::ExistingOnly)) {
    err << "error: " << error->Report() << "\n";
    return kFailed;
  }
  const auto account = LookUp(store, words[1], ownerKeyOf);
  if (!account.ok) {
    // The message is not escaped here: LookUp has already escaped the player ids in it, and a
    // second pass would turn its line breaks into \x0a.
    err << "error: " << account.error.code << ": " << Printable(words[1]) << ": " << account.error.message << "\n";
    return kFailed;
  }
  return show ? Show(store, account.value, out, err) : Credit(store, account.value, *amount, out, err);
}

}  // namespace backend_admin
