#include "platform/save/save_format.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform::save {
namespace {

using Json = nlohmann::json;

bool IsInt32(const Json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
  if (!value.is_number_integer()) return false;
  const auto number = value.get<std::int64_t>();
  return number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max();
}

bool ValueMatches(std::string_view type, const Json& value) {
  if (type == kStringType) return value.is_string();
  if (type == kStringListType)
    return value.is_array() && std::all_of(value.begin(), value.end(), [](const Json& item) { return item.is_string(); });
  if (type == kIntType) return IsInt32(value);
  if (type == kBoolType) return value.is_boolean();
  return false;
}

}  // namespace

ParsedSave ParseSaveText(std::string_view text) {
  ParsedSave parsed;
  Json data = Json::parse(text, nullptr, false);
  if (data.is_discarded()) {
    parsed.problem = "not JSON";
    return parsed;
  }
  if (!data.is_object()) {
    parsed.problem = "not a JSON object";
    return parsed;
  }
  for (const auto& [key, entry] : data.items()) {
    if (ValueOf(entry, TypeOf(entry)) == nullptr) {
      parsed.problem = "the entry of key \"" + key + "\" is malformed";
      return parsed;
    }
  }
  parsed.valid = true;
  parsed.data = std::move(data);
  return parsed;
}

std::string DumpSave(const Json& data) { return data.dump(2, ' ', false, Json::error_handler_t::replace) + '\n'; }

Json MakeEntry(std::string_view type, Json value) {
  Json entry = Json::object();
  entry["type"] = type;
  entry["value"] = std::move(value);
  return entry;
}

std::string_view TypeOf(const Json& entry) {
  if (!entry.is_object()) return {};
  const auto type = entry.find("type");
  if (type == entry.end()) return {};
  const auto* name = type->get_ptr<const Json::string_t*>();
  return name != nullptr ? std::string_view(*name) : std::string_view();
}

const Json* ValueOf(const Json& entry, std::string_view type) {
  if (TypeOf(entry) != type) return nullptr;
  const auto value = entry.find("value");
  if (value == entry.end() || !ValueMatches(type, *value)) return nullptr;
  return &*value;
}

}  // namespace platform::save
