/*
 * Reads and writes the two list records, each an Id and one value joined by a comma. Both ToString
 * methods go through WriteText, so the text is the same by either route.
 */
#include "core/entities/player_list_entities.h"

#include <charconv>

#include "base/text/number_text.h"
#include "core/entities/record_text.h"
#include "core/time/time_util.h"

namespace {
constexpr std::size_t kFieldCount = 2;  // Id and the value after it
}

PlayerUnlockItemEntity::PlayerUnlockItemEntity(int id) : LastArrivedAt(TimeUtil::GetNow()) { Id = id; }

PlayerUnlockItemEntity::PlayerUnlockItemEntity(const std::string& data) {
  const auto fields = SplitRecord(data, ',', kFieldCount);
  Id = base::text::ParseInt(GetStr(0, fields)).value_or(0);
  LastArrivedAt = base::text::ParseDouble(GetStr(1, fields)).value_or(0.0);
}

std::string PlayerUnlockItemEntity::ToString() const {
  char buffer[kMaxTextLength];
  // The view points into the local buffer, so it is copied into a string before returning.
  return std::string(WriteText(buffer));
}

std::string_view PlayerUnlockItemEntity::WriteText(char* buffer) const {
  // 11 characters fit the longest int, -2147483648, so the conversion cannot run out of room; the
  // comma makes it the 12 in kMaxTextLength.
  char* end = std::to_chars(buffer, buffer + 11, Id).ptr;
  *end++ = ',';
  end = base::text::FormatDoubleTo(end, LastArrivedAt, 15);
  return {buffer, static_cast<std::size_t>(end - buffer)};
}

PlayerItemEntity::PlayerItemEntity(const std::string& data) {
  const auto fields = SplitRecord(data, ',', kFieldCount);
  Id = base::text::ParseInt(GetStr(0, fields)).value_or(0);
  Count = base::text::ParseInt(GetStr(1, fields)).value_or(0);
}

std::string PlayerItemEntity::ToString() const {
  char buffer[kMaxTextLength];
  return std::string(WriteText(buffer));
}

std::string_view PlayerItemEntity::WriteText(char* buffer) const {
  char* end = std::to_chars(buffer, buffer + 11, Id).ptr;
  *end++ = ',';
  end = std::to_chars(end, end + 11, Count).ptr;
  // At most 11 + 1 + 11 = 23 characters, with no terminating zero.
  return {buffer, static_cast<std::size_t>(end - buffer)};
}
