/*
 * Applies the all-unlock plan to the player's record: exams first, then the list of played
 * questions, then one save for both.
 */
#include "home/all_unlock.h"

#include <algorithm>

void UnlockEveryQuestion(PlayerDataService& playerData, const std::vector<QuestionEntity>& questions) {
  auto& record = *playerData.Main;
  record.Exp = ExpAfterUnlock(record.Exp, questions);
  playerData.UnlockItemList.clear();
  playerData.UnlockItemList.reserve(questions.size());
  for (const auto& question : questions) playerData.UnlockItemList.emplace_back(question.Id);
  playerData.SavePlayerData();
}

int ExpAfterUnlock(int exp, const std::vector<QuestionEntity>& questions) {
  // Five questions lead to one exam and the division rounds down: 17 questions give 3, and a
  // player already at 4 stays at 4.
  return std::max(exp, static_cast<int>(questions.size() / 5));
}
