// Arbitrary bytes as the save file: the parser accepts or refuses them, and what it accepts
// holds exactly the typed values the save's readers take out without checking again.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/save/save_format.h"

namespace save = platform::save;

namespace {

using Json = nlohmann::json;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// The readers dereference the value of a matching entry as its type.
void CheckReadable(const Json& entry) {
  const std::string_view type = save::TypeOf(entry);
  const Json* value = save::ValueOf(entry, type);
  Require(value != nullptr);
  if (type == save::kStringType) Require(value->get_ptr<const Json::string_t*>() != nullptr);
  if (type == save::kStringListType)
    for (const Json& item : *value) Require(item.get_ptr<const Json::string_t*>() != nullptr);
  if (type == save::kBoolType) Require(value->get_ptr<const Json::boolean_t*>() != nullptr);
  if (type == save::kIntType) Require(value->is_number_integer());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const save::ParsedSave parsed = save::ParseSaveText(text);
  if (!parsed.valid) {
    Require(!parsed.problem.empty());
    return 0;
  }
  for (const auto& [key, entry] : parsed.data.items()) CheckReadable(entry);
  // What the game writes back after reading it is a save file again.
  const save::ParsedSave again = save::ParseSaveText(save::DumpSave(parsed.data));
  Require(again.valid && again.data.size() == parsed.data.size());
  return 0;
}
