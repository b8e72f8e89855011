#pragma once

#include "core/entities/grades.h"

// How practice questions group into levels: level index n (from 1) holds the question ids
// 5n-4 to 5n and is shown as the grade 101 - n.
namespace practice {

constexpr int kQuestionsPerLevel = 5;
constexpr int kFirstGrade = grades::kFirst;

// Levels that a list of `questionCount` rows forms; a remainder of fewer than five forms none.
constexpr int LevelCount(int questionCount) { return questionCount / kQuestionsPerLevel; }

// The position 1..5 of question `id` inside its level.
constexpr int PositionInLevel(int id) {
  const int k = id % kQuestionsPerLevel;
  return k == 0 ? kQuestionsPerLevel : k;
}

// The grade that the question `id` (from 1) belongs to: ids 1-5 give 100, 6-10 give 99.
constexpr int GradeOfQuestion(int id) { return grades::OfIndex((id - 1) / kQuestionsPerLevel + 1); }

// One less than the first question id of the grade `grade`: 0 for 100, 5 for 99.
constexpr int IdBaseOfGrade(int grade) { return kQuestionsPerLevel * (grades::IndexOf(grade) - 1); }

}  // namespace practice
