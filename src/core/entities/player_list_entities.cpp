#include "core/entities/player_list_entities.h"

#include "core/entities/record_text.h"
#include "core/time/time_util.h"
#include "platform/text/number_text.h"

using platform::text::FormatInt;

namespace {
constexpr std::size_t kFieldCount = 2;  // Id and the value after it
}

PlayerUnlockItemEntity::PlayerUnlockItemEntity(int id) : LastArrivedAt(TimeUtil::GetNow()) { Id = id; }

PlayerUnlockItemEntity::PlayerUnlockItemEntity(const std::string& data) {
  const auto fields = SplitRecord(data, ',', kFieldCount);
  Id = platform::text::ParseInt(GetStr(0, fields)).value_or(0);
  LastArrivedAt = platform::text::ParseDouble(GetStr(1, fields)).value_or(0.0);
}

std::string PlayerUnlockItemEntity::ToString() const {
  return FormatInt(Id) + "," + platform::text::FormatDouble(LastArrivedAt, 15);
}

PlayerItemEntity::PlayerItemEntity(const std::string& data) {
  const auto fields = SplitRecord(data, ',', kFieldCount);
  Id = platform::text::ParseInt(GetStr(0, fields)).value_or(0);
  Count = platform::text::ParseInt(GetStr(1, fields)).value_or(0);
}

std::string PlayerItemEntity::ToString() const { return FormatInt(Id) + "," + FormatInt(Count); }
