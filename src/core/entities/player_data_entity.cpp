/*
 * Converts the player record to and from one line of comma-separated fields. The constructor reads
 * them by position and repairs bad numbers, and ToString writes them in the same order, so a new
 * field needs the same place in both and a higher kFieldCount.
 */
#include "core/entities/player_data_entity.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/text/number_text.h"
#include "core/entities/record_text.h"

namespace {

constexpr std::size_t kFieldCount = 14;

using base::text::FormatBool;
using base::text::FormatFloat;
using base::text::FormatInt;

// A ',' in the name would shift every later field, so it is stored as a full-width comma.
std::string WithoutSeparator(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  // Working byte by byte is enough in UTF-8, where no byte of a multi-byte character equals ','.
  for (char c : name) {
    if (c == ',')
      out += "\xEF\xBC\x8C";  // U+FF0C
    else
      out += c;
  }
  return out;
}

int Count(std::optional<int> value) { return std::clamp(value.value_or(0), 0, PlayerDataEntity::MaxCount); }

float Count(std::optional<float> value) {
  const float count = value.value_or(0.0f);
  // NaN is handled apart because std::clamp would return it unchanged.
  return std::isnan(count) ? 0.0f : std::clamp(count, 0.0f, static_cast<float>(PlayerDataEntity::MaxCount));
}

}  // namespace

PlayerDataEntity::PlayerDataEntity(const std::string& data) {
  using namespace base::text;
  const auto fields = SplitRecord(data, ',', kFieldCount);
  ResetDataIndex();
  // Each call moves the cursor on by one field, so the reads below cannot be reordered; a short
  // record gives empty texts for the rest.
  auto next = [&] { return GetStrWithIncrementDataIndex(fields); };
  // Exp has its own, lower limit: 250 is read as 100, and -3 as 0.
  Exp = std::clamp(ParseInt(next()).value_or(0), 0, MaxExp);
  Stamina = Count(ParseFloat(next()));
  Coin = Count(ParseInt(next()));
  Diamond = Count(ParseInt(next()));
  UserName = next();
  LastLoginDate = next();
  BGMVolume = ParseFloat(next()).value_or(1.0f);
  SEVolume = ParseFloat(next()).value_or(1.0f);
  ViewScenes = next();
  ContinuousLoginCount = Count(ParseInt(next()));
  IsAdBlock = ParseBool(next()).value_or(false);
  IsAllUnlock = ParseBool(next()).value_or(false);
  TreasureBonusGetTime = base::DateTime::ParseRecordText(next()).value_or(base::DateTime::MinValue());
  DiaryAdCount = Count(ParseInt(next()));
  IsInited = true;
}

std::string PlayerDataEntity::ToString() const {
  const std::string fields[] = {
      FormatInt(Exp),
      FormatFloat(Stamina),
      FormatInt(Coin),
      FormatInt(Diamond),
      WithoutSeparator(UserName),
      LastLoginDate,
      FormatFloat(BGMVolume),
      FormatFloat(SEVolume),
      ViewScenes,
      FormatInt(ContinuousLoginCount),
      FormatBool(IsAdBlock),
      FormatBool(IsAllUnlock),
      TreasureBonusGetTime.ToRecordText(),
      FormatInt(DiaryAdCount),
  };
  std::string text;
  for (const auto& field : fields) {
    // Addresses are compared, not contents, since another field may hold the same text as the
    // first. 14 fields get 13 commas.
    if (&field != &fields[0]) text += ',';
    text += field;
  }
  return text;
}

std::vector<std::string> PlayerDataEntity::GetTodayViewScene() const {
  // SplitRecord would give one empty name for an empty text, not an empty list.
  if (ViewScenes.empty()) return {};
  return SplitRecord(ViewScenes, '/');
}
