/*
 * Builds the save text by appending strings, with the indentation written out by hand. A member is
 * a head (key and type), a value and a closing brace; FileText joins finished members into the
 * table. ListMember also records offsets while it writes, which lets a later list take over a run
 * of texts as one block of bytes without escaping them again.
 */
#include "platform/save/save_text.h"

#include <cstddef>

#include "platform/save/save_format.h"

namespace platform::save {
namespace {

constexpr std::string_view kListIndent = "\n      ";

// Takes an unsigned char so that UTF-8 bytes from 0x80 up don't turn negative and count as control
// characters.
bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

void AppendEscaped(std::string& out, unsigned char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
}

void AppendHead(std::string& out, std::string_view key, std::string_view type) {
  out += "  ";
  AppendJsonString(out, key);
  out += ": {\n    \"type\": ";
  AppendJsonString(out, type);
  out += ",\n    \"value\": ";
}

}  // namespace

// Copies whole runs between escapes: for a"b the quote at index 1 flushes a, `plain` becomes 2,
// and the final append adds b.
void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  std::size_t plain = 0;  // start of the run not yet appended
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!NeedsEscape(c)) continue;
    out.append(text.substr(plain, i - plain));
    AppendEscaped(out, c);
    plain = i + 1;
  }
  out.append(text.substr(plain));
  out += '"';
}

std::string EntryMember(std::string_view key, const nlohmann::json& entry) {
  const std::string_view type = TypeOf(entry);
  const nlohmann::json& value = entry.at("value");
  if (value.is_array()) {
    ListMember list(key);
    for (const auto& item : value) list.Add(item.get_ref<const std::string&>());
    return list.Finish().text;
  }
  std::string out;
  AppendHead(out, key, type);
  if (value.is_string())
    AppendJsonString(out, value.get_ref<const std::string&>());
  else
    out += value.dump();
  out += "\n  }";
  return out;
}

ListMember::ListMember(std::string_view key) { AppendHead(made_.text, key, kStringListType); }

std::size_t ListMember::Next() {
  made_.text += empty_ ? "[" : ",";
  if (empty_) made_.firstStart = made_.text.size();
  empty_ = false;
  return made_.text.size();
}

void ListMember::Add(std::string_view text) {
  Next();
  made_.text += kListIndent;
  AppendJsonString(made_.text, text);
  made_.ends.push_back(made_.text.size());
}

// The block holds the commas between its texts but not the one before, which Next writes; a zero
// count must return before that. Ends are shifted to the new position: a text spanning 61 to 71 in
// `from`, copied to 40, ends at 71 - 61 + 40 = 50.
void ListMember::Copy(const MemberText& from, std::size_t first, std::size_t count) {
  if (count == 0) return;
  const std::size_t start = from.Start(first);
  const std::size_t at = Next();
  made_.text.append(from.text, start, from.ends[first + count - 1] - start);
  for (std::size_t i = first; i < first + count; ++i) made_.ends.push_back(from.ends[i] - start + at);
}

// Moves the text out, so the object is spent afterwards.
MemberText ListMember::Finish() {
  made_.text += empty_ ? "[]" : "\n    ]";
  made_.text += "\n  }";
  return std::move(made_);
}

std::string FileText(const std::vector<const std::string*>& members) {
  if (members.empty()) return "{}\n";
  // With 2 more per member this covers braces, newlines and separators: two members of 10 bytes
  // reserve 28 and use 27.
  std::size_t size = 4;
  for (const std::string* member : members) size += member->size() + 2;
  std::string out;
  out.reserve(size);
  out += "{\n";
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (i > 0) out += ",\n";
    out += *members[i];
  }
  out += "\n}\n";
  return out;
}

}  // namespace platform::save
