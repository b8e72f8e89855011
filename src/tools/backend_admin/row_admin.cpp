/*
 * Lists, edits and deletes rows of the mobile back-end's classes for the operator. RunRowCommand
 * recognises the command, checks the number of words, opens the store and passes it to one
 * handler. ParseValue turns a type word and a text into a typed Value for row-set, and PrintRow
 * gives listed and saved rows the same form. Words that are no row command go back to the caller
 * as an empty optional, before the file is looked at.
 */
#include "tools/backend_admin/row_admin.h"

#include <charconv>
#include <cmath>

#include "base/text/number_text.h"
#include "platform/mobile_backend/object_id.h"
#include "service_logic/mobile_backend/mobile_store.h"
#include "tools/backend_admin/printable_text.h"

namespace backend_admin {
namespace {

using namespace service_logic::mobile_backend;
using platform::mobile_backend::NewObjectId;

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;
// Given in place of an object id, this word leaves the row's objectId unset, which makes SetFields
// supply a fresh one.
constexpr const char* kNewRow = "new";

// The whole text has to fit the type: int takes "-5" but refuses "12a", " 5" and "+5", and bool
// takes only lowercase true and false. An unknown type gives nullopt just as a bad value does,
// which is why the message in SetFields also lists the types.
std::optional<Value> ParseValue(const std::string& type, const std::string& text) {
  if (type == "text") return std::optional<Value>(std::in_place, text);
  if (type == "int") {
    std::int64_t value = 0;
    // 9223372036854775808, one past the 64-bit range, is reported as an error here and so refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return std::optional<Value>(std::in_place, value);
  }
  if (type == "double") {
    const auto value = base::text::ParseDouble(text);
    if (!value || std::isnan(*value)) return std::nullopt;
    return std::optional<Value>(std::in_place, *value);
  }
  if (type == "bool") {
    if (text == "true" || text == "false") return std::optional<Value>(std::in_place, text == "true");
  }
  return std::nullopt;
}

// Ids, owners, field names and values go through Printable, so each field stays on one line: a
// line break inside a value shows as \x0a.
void PrintRow(const Row& row, std::ostream& out) {
  out << Printable(row.objectId) << " owner " << (row.owner.empty() ? "(operator)" : Printable(row.owner)) << "\n";
  for (const auto& [field, value] : row.fields)
    out << "  " << Printable(field) << " " << TypeName(value) << " " << Printable(TextForm(value)) << "\n";
}

// Prints only after the whole result has arrived, so an error is not preceded by part of a list. A
// successful search that finds nothing prints "0 rows".
int ListRows(MobileStore& store, const std::string& className, std::ostream& out, std::ostream& err) {
  const auto rows = store.Find(Query(className), {}, true);
  if (!rows.ok) {
    err << "error: " << rows.error.Report() << "\n";
    return kFailed;
  }
  for (const Row& row : rows.value) PrintRow(row, out);
  out << rows.value.size() << (rows.value.size() == 1 ? " row\n" : " rows\n");
  return kDone;
}

// Parses every value before the one call to Save, so a bad value in the last field means that none
// of the fields is saved.
int SetFields(MobileStore& store, const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  Row row(words[1]);
  if (words[2] != kNewRow) row.objectId = words[2];
  // The triples of field, type and value start at word 3. RunRowCommand admits only multiples of 3
  // from 6 up, so `row-set Item new n int 5`, six words, makes one round and leaves no word over.
  for (size_t i = 3; i + 2 < words.size(); i += 3) {
    const auto value = ParseValue(words[i + 1], words[i + 2]);
    if (!value) {
      err << "error: \"" << Printable(words[i + 2]) << "\" is no " << Printable(words[i + 1])
          << " value (the types are text, int, double and bool)\n";
      // This status makes RunAdminCommand print the usage below the message.
      return kBadUsage;
    }
    row.Set(words[i], *value);
  }
  // A fresh id is made only for a row without one; for an existing row the argument is empty and
  // row.objectId names the row.
  const auto saved = store.Save(row, "", row.objectId.empty() ? NewObjectId() : "", true);
  if (!saved.ok) {
    err << "error: " << saved.error.Report() << "\n";
    return kFailed;
  }
  // Shows the row that Save returned, not the one put together from the command line.
  out << "saved ";
  PrintRow(saved.value, out);
  return kDone;
}

int DeleteRow(MobileStore& store, const std::string& className, const std::string& objectId, std::ostream& out,
              std::ostream& err) {
  const auto deleted = store.Delete(className, objectId, "", true);
  if (!deleted.ok) {
    err << "error: " << deleted.error.Report() << "\n";
    return kFailed;
  }
  out << "deleted " << Printable(objectId) << "\n";
  return kDone;
}

}  // namespace

std::optional<int> RunRowCommand(const std::vector<std::string>& words, const std::filesystem::path& database,
                                 std::ostream& out, std::ostream& err) {
  // The first word alone decides whether the command belongs here: `rows` without a class is bad
  // usage and not nullopt, so the caller does not go on to try it as show or credit.
  if (words.empty() || (words[0] != "rows" && words[0] != "row-set" && words[0] != "row-delete")) return std::nullopt;
  const std::string& command = words[0];
  const bool wellFormed = (command == "rows" && words.size() == 2) ||
                          (command == "row-set" && words.size() >= 6 && words.size() % 3 == 0) ||
                          (command == "row-delete" && words.size() == 3);
  if (!wellFormed) return kBadUsage;

  // The operator may author rows before any game has made the database.
  const bool create = command == "row-set";
  // Only row-set goes on without a file, and it tells Open so through `create`; `rows` with a
  // mistyped path ends here with status 1.
  if (!create && !std::filesystem::is_regular_file(database)) {
    err << "error: there is no back-end database at " << database.string() << "\n";
    return kFailed;
  }
  MobileStore store;
  if (auto error = store.Open(database, create)) {
    err << "error: " << error->Report() << "\n";
    return kFailed;
  }
  if (command == "rows") return ListRows(store, words[1], out, err);
  if (command == "row-set") return SetFields(store, words, out, err);
  return DeleteRow(store, words[1], words[2], out, err);
}

}  // namespace backend_admin
