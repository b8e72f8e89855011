#pragma once

// The save file's text written piece by piece, laid out as the JSON library dumps the table
// with an indent of 2, so that a large list is written without building a document of it.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform::save {

// Appends `text`, which must be valid UTF-8, as a JSON string.
void AppendJsonString(std::string& out, std::string_view text);

// The table's member for `key` holding `entry` ({"type": ..., "value": ...}).
std::string EntryMember(std::string_view key, const nlohmann::json& entry);

// The member for `key` holding a string list, written one text at a time.
class ListMember {
 public:
  explicit ListMember(std::string_view key);
  void Add(std::string_view text);
  // The member's text; nothing may be added after.
  std::string Finish();

 private:
  std::string text_;
  bool empty_ = true;
};

// The whole file from its members' texts, in order.
std::string FileText(const std::vector<const std::string*>& members);

}  // namespace platform::save
