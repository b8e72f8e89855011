/*
 * Turns save text into a checked key table and back. Parsing takes two passes: a SAX run that
 * builds nothing settles syntax and depth, and text that passes is then built into a document
 * whose entries are checked one by one. ValueOf, which hands out an entry's typed value, also
 * decides there whether an entry is well formed. Writing is left to the member and table functions
 * of save_text.h.
 */
#include "platform/save/save_format.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/log/log.h"
#include "platform/save/save_text.h"

namespace platform::save {
namespace {

using Json = nlohmann::json;

// Checks the syntax and stops at the first array or object nested deeper than the cap,
// before any document is built from it.
class SyntaxCheck final : public nlohmann::json_sax<Json> {
 public:
  bool tooDeep() const { return tooDeep_; }

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool key(string_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  // Returning false with tooDeep_ still unset lets ParseSaveText tell a syntax error from excess
  // depth.
  bool parse_error(std::size_t, const std::string&, const Json::exception&) override { return false; }

 private:
  bool Enter() {
    // Counts before comparing: level 64 is let in, level 65 sets the flag and ends the parse, so
    // no later call clears it.
    tooDeep_ = ++depth_ > kMaxNestingDepth;
    return !tooDeep_;
  }
  bool Leave() {
    --depth_;
    return true;
  }

  std::size_t depth_ = 0;
  bool tooDeep_ = false;
};

bool IsInt32(const Json& value) {
  // Unsigned values are handled first because a huge one would wrap when read as int64:
  // 18446744073709551615 would become -1 and pass the range test.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
  if (!value.is_number_integer()) return false;
  const auto number = value.get<std::int64_t>();
  return number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max();
}

bool ValueMatches(std::string_view type, const Json& value) {
  if (type == kStringType) return value.is_string();
  if (type == kStringListType)
    return value.is_array() &&
           std::all_of(value.begin(), value.end(), [](const Json& item) { return item.is_string(); });
  if (type == kIntType) return IsInt32(value);
  if (type == kBoolType) return value.is_boolean();
  return false;
}

}  // namespace

ParsedSave ParseSaveText(std::string_view text) {
  ParsedSave parsed;
  SyntaxCheck check;
  if (!Json::sax_parse(text, &check)) {
    parsed.problem =
        check.tooDeep() ? "nested deeper than " + std::to_string(kMaxNestingDepth) + " levels" : "not JSON";
    return parsed;
  }
  Json data = Json::parse(text);
  if (!data.is_object()) {
    parsed.problem = "not a JSON object";
    return parsed;
  }
  for (auto& [key, entry] : data.items()) {
    // An entry without a usable type yields "", which equals itself in ValueOf but is then refused
    // by ValueMatches.
    if (ValueOf(entry, TypeOf(entry)) == nullptr) {
      parsed.problem = "the entry of key \"" + key + "\" is malformed";
      return parsed;
    }
    // Both members are known to exist by now, so a size above 2 means extras.
    if (entry.size() > 2) {
      base::log::Warning("[SaveFile] Dropped members other than type and value from the entry of key \"" + key + "\"");
      const std::string type(TypeOf(entry));
      Json value = std::move(entry["value"]);
      entry = MakeEntry(type, std::move(value));
    }
  }
  parsed.valid = true;
  parsed.data = std::move(data);
  return parsed;
}

std::string DumpSave(const Json& data) {
  std::vector<std::string> members;
  members.reserve(data.size());
  for (const auto& [key, entry] : data.items()) members.push_back(EntryMember(key, entry));
  // Pointers are taken only once `members` has stopped growing, so they stay valid for FileText.
  std::vector<const std::string*> texts;
  texts.reserve(members.size());
  for (const std::string& member : members) texts.push_back(&member);
  return FileText(texts);
}

Json MakeEntry(std::string_view type, Json value) {
  Json entry = Json::object();
  entry["type"] = type;
  entry["value"] = std::move(value);
  return entry;
}

// The view points into `entry` and must not be used after the entry is changed or destroyed.
std::string_view TypeOf(const Json& entry) {
  if (!entry.is_object()) return {};
  const auto type = entry.find("type");
  if (type == entry.end()) return {};
  const auto* name = type->get_ptr<const Json::string_t*>();
  return name != nullptr ? std::string_view(*name) : std::string_view();
}

// For a string list this walks the whole list on each call, to check that its items are strings.
const Json* ValueOf(const Json& entry, std::string_view type) {
  if (TypeOf(entry) != type) return nullptr;
  const auto value = entry.find("value");
  if (value == entry.end() || !ValueMatches(type, *value)) return nullptr;
  return &*value;
}

}  // namespace platform::save
