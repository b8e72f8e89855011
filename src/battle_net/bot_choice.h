#pragma once

#include <vector>

#include "core/entities/bot_entity.h"

// The AI opponents that may face a player of `wantedRank`, in list order: those of that rank,
// else those of the nearest rank that has any (of two equally near, the higher rank number).
// Empty only when `bots` is.
std::vector<BotEntity> NearestRankBots(const std::vector<BotEntity>& bots, int wantedRank);
