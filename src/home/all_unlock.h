#pragma once

#include <vector>

#include "core/entities/question_entity.h"
#include "core/services/player_data_service.h"

// The all-unlock plan's rule: every practice question counts as played (the list is refilled
// in master order, each arriving now) and `Exp` rises to the exams those questions lead to,
// never below what the player has passed. Saves the record.
void UnlockEveryQuestion(PlayerDataService& playerData, const std::vector<QuestionEntity>& questions);
// The `Exp` that rule leaves a player who has passed `exp` exams.
int ExpAfterUnlock(int exp, const std::vector<QuestionEntity>& questions);
