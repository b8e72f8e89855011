#pragma once

#include <string>
#include <vector>

#include "base/time/date_time.h"
#include "core/entities/entity.h"

// The player record, saved as one comma-joined text under "player_data".
class PlayerDataEntity : public Entity {
 public:
  static constexpr const char* Key = "player_data";
  // A read record holds `Exp` within 0..MaxExp (the exam of grade 1) and its counts within
  // 0..MaxCount, far enough below the int limit that the game's own additions stay safe.
  static constexpr int MaxExp = 100;
  static constexpr int MaxCount = 999'999'999;
  // The name field's length, in characters.
  static constexpr int NameCharacterLimit = 10;

  int Exp = 0;
  float Stamina = 1.0f;
  int Coin = 0;
  int Diamond = 0;
  std::string UserName;
  std::string LastLoginDate;
  float BGMVolume = 1.0f;
  float SEVolume = 0.5f;
  std::string ViewScenes;
  int ContinuousLoginCount = 0;
  bool IsAdBlock = false;
  bool IsAllUnlock = false;
  int DiaryAdCount = 4;
  base::DateTime TreasureBonusGetTime = base::DateTime::MinValue();
  bool IsInited = false;  // read from the save text; never saved

  PlayerDataEntity() = default;
  // Parses the record text; a field that does not parse takes its failure value, and a number
  // out of its range is brought to the nearest end (a non-number to 0).
  explicit PlayerDataEntity(const std::string& data);

  std::string ToString() const override;
  // The scene names stored in `ViewScenes`.
  std::vector<std::string> GetTodayViewScene() const;
};
