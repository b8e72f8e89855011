#pragma once

// The save file's text written piece by piece, laid out as the JSON library dumps the table
// with an indent of 2, so that a large list is written without building a document of it.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform::save {

// Appends `text`, which must be valid UTF-8, as a JSON string.
void AppendJsonString(std::string& out, std::string_view text);

// The table's member for `key` holding `entry` ({"type": ..., "value": ...}).
std::string EntryMember(std::string_view key, const nlohmann::json& entry);

// A member's text; for a string list, also where each of its texts ends in it.
struct MemberText {
  std::string text;
  std::size_t firstStart = 0;     // where the first text's line starts
  std::vector<std::size_t> ends;  // just past each text's closing quote

  // Where the line of text `i` starts.
  std::size_t Start(std::size_t i) const { return i == 0 ? firstStart : ends[i - 1] + 1; }
};

// The member for `key` holding a string list, written one text at a time or copied in runs
// from the member of an earlier list.
class ListMember {
 public:
  explicit ListMember(std::string_view key);
  void Add(std::string_view text);
  // Appends texts [first, first + count) of `from`, a list member.
  void Copy(const MemberText& from, std::size_t first, std::size_t count);
  // The member; nothing may be added after.
  MemberText Finish();

 private:
  // Opens the next text's place and returns where its line starts.
  std::size_t Next();

  MemberText made_;
  bool empty_ = true;
};

// The whole file from its members' texts, in order.
std::string FileText(const std::vector<const std::string*>& members);

}  // namespace platform::save
