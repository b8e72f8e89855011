/*
 * Chooses in two passes: the first settles the nearest rank, the second collects each bot of that
 * rank in list order.
 */
#include "battle_net/bot_choice.h"

#include <cstdlib>
#include <optional>

std::vector<BotEntity> NearestRankBots(const std::vector<BotEntity>& bots, int wantedRank) {
  std::optional<int> nearest;
  // Widened to long long so that the difference of two extreme int ranks cannot overflow.
  auto distance = [wantedRank](int rank) { return std::llabs(static_cast<long long>(rank) - wantedRank); };
  for (const auto& bot : bots) {
    // For a wanted rank of 5 with bots at 3 and 7, both are 2 away and 7 wins, whichever comes
    // first.
    if (!nearest || distance(bot.Rank) < distance(*nearest) ||
        (distance(bot.Rank) == distance(*nearest) && bot.Rank > *nearest))
      nearest = bot.Rank;
  }
  std::vector<BotEntity> chosen;
  for (const auto& bot : bots)
    if (nearest && bot.Rank == *nearest) chosen.push_back(bot);
  return chosen;
}
