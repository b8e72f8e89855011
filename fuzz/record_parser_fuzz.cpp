// Arbitrary text as a stored player record and as a stored list entry: every number read lies
// in its range, and what is written back reads again as the same.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/entities/player_data_entity.h"
#include "core/entities/player_list_entities.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

bool IsCount(int value) { return value >= 0 && value <= PlayerDataEntity::MaxCount; }

void CheckRecord(const std::string& text) {
  const PlayerDataEntity record(text);
  Require(record.IsInited);
  Require(record.Exp >= 0 && record.Exp <= PlayerDataEntity::MaxExp);
  Require(!std::isnan(record.Stamina) && record.Stamina >= 0 &&
          record.Stamina <= static_cast<float>(PlayerDataEntity::MaxCount));
  Require(IsCount(record.Coin) && IsCount(record.Diamond) && IsCount(record.ContinuousLoginCount) &&
          IsCount(record.DiaryAdCount));

  // Floats are written with 7 digits and need not come back bit for bit; the rest must.
  const PlayerDataEntity again(record.ToString());
  Require(again.Exp == record.Exp && again.Coin == record.Coin && again.Diamond == record.Diamond);
  Require(again.UserName == record.UserName && again.LastLoginDate == record.LastLoginDate &&
          again.ViewScenes == record.ViewScenes);
  Require(again.ContinuousLoginCount == record.ContinuousLoginCount && again.IsAdBlock == record.IsAdBlock &&
          again.IsAllUnlock == record.IsAllUnlock && again.DiaryAdCount == record.DiaryAdCount);
  Require(again.TreasureBonusGetTime == record.TreasureBonusGetTime);
}

template <class Entry>
void CheckEntry(const std::string& text) {
  const std::string written = Entry(text).ToString();
  Require(Entry(written).ToString() == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckRecord(text);
  CheckEntry<PlayerUnlockItemEntity>(text);
  CheckEntry<PlayerItemEntity>(text);
  return 0;
}
