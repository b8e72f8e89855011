#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/text/number_text.h"
#include "core/entities/entity.h"

// One played question, saved as "Id,LastArrivedAt".
class PlayerUnlockItemEntity : public PlayerBaseEntity {
 public:
  static constexpr const char* Key = "player_unlockitem";

  double LastArrivedAt = 0;  // local wall-clock seconds since 1970-01-01

  PlayerUnlockItemEntity() = default;
  // A question played now.
  explicit PlayerUnlockItemEntity(int id);
  explicit PlayerUnlockItemEntity(const std::string& data);
  std::string ToString() const override;

  static constexpr std::size_t kMaxTextLength = 12 + base::text::kMaxDoubleTextLength;
  // The text of ToString written into `buffer`, which has room for kMaxTextLength characters.
  std::string_view WriteText(char* buffer) const;
};

// One owned item, saved as "Id,Count".
class PlayerItemEntity : public PlayerBaseEntity {
 public:
  static constexpr const char* Key = "player_items";

  int Count = 0;

  PlayerItemEntity() = default;
  explicit PlayerItemEntity(const std::string& data);
  std::string ToString() const override;

  static constexpr std::size_t kMaxTextLength = 24;
  // The text of ToString written into `buffer`, which has room for kMaxTextLength characters.
  std::string_view WriteText(char* buffer) const;
};
