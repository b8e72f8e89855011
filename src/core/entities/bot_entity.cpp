/*
 * Converts a bot's float settings to integers without undefined casts: out-of-range values are
 * clamped and fractions dropped.
 */
#include "core/entities/bot_entity.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kFramesPerSecond = 60;

// Truncates toward zero, clamped to [-bound, bound] so that the cast stays defined; NaN gives 0.
int TruncateClamped(float value, int bound) {
  if (std::isnan(value)) return 0;
  // A double holds the int limit exactly, while a float would round it up to 2147483648.
  const double whole = std::trunc(static_cast<double>(value));
  if (whole >= bound) return bound;
  if (whole <= -bound) return -bound;
  return static_cast<int>(whole);
}

}  // namespace

int BotEntity::GetThinkTime() const {
  // Dividing first keeps the product in range: 35791394 * 60 = 2147483640. A ThinkTime of 2.9
  // gives 2 * 60 = 120 frames.
  constexpr int kMaxSeconds = std::numeric_limits<int>::max() / kFramesPerSecond;
  return TruncateClamped(ThinkTime, kMaxSeconds) * kFramesPerSecond;
}

int BotEntity::GetAnswerRate() const { return TruncateClamped(AnswerRate, std::numeric_limits<int>::max()); }

int BotEntity::GetCorrectAnswerRate() const {
  return TruncateClamped(CorrectAnswerRate, std::numeric_limits<int>::max());
}
