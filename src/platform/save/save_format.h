#pragma once

// The layout of the save file: a JSON object mapping each key to
// {"type": "string" | "string_list" | "int" | "bool", "value": ...}.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform::save {

inline constexpr std::string_view kStringType = "string";
inline constexpr std::string_view kStringListType = "string_list";
inline constexpr std::string_view kIntType = "int";
inline constexpr std::string_view kBoolType = "bool";

// Arrays and objects nested deeper than this make a text unreadable; a real save nests three deep.
inline constexpr std::size_t kMaxNestingDepth = 64;

struct ParsedSave {  // NOLINT(bugprone-exception-escape): moving a json only checks its invariant
  bool valid = false;
  nlohmann::json data;  // the key table when valid
  std::string problem;  // why `text` is not a save file when not valid
};

// Accepts only a JSON object whose every entry has a known type and a value of that type.
// Other members of an entry are dropped, with a warning.
ParsedSave ParseSaveText(std::string_view text);

// The text of a valid table, laid out as the JSON library dumps it with an indent of 2.
std::string DumpSave(const nlohmann::json& data);

nlohmann::json MakeEntry(std::string_view type, nlohmann::json value);

// The entry's type name ("" when it has none).
std::string_view TypeOf(const nlohmann::json& entry);

// The entry's value when the entry holds `type`, else nullptr.
const nlohmann::json* ValueOf(const nlohmann::json& entry, std::string_view type);

}  // namespace platform::save
