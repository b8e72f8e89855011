#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle_net/question_kind.h"
#include "core/master/game_master.h"

// The 20 questions of a match as the room shares them: exam-question ids and answer kinds,
// each in decimal joined by ",".
namespace question_set {

inline constexpr int kSlots = 20;
inline constexpr std::array<QuestionKind, kSlots> kKinds{
    QuestionKind::ChooseEnglish, QuestionKind::ChooseMeaning, QuestionKind::ChooseEnglish, QuestionKind::ChooseMeaning,
    QuestionKind::ChooseEnglish, QuestionKind::Typing,        QuestionKind::Typing,        QuestionKind::Typing,
    QuestionKind::Ordering,      QuestionKind::Ordering,      QuestionKind::Ordering,      QuestionKind::Ordering,
    QuestionKind::Ordering,      QuestionKind::Ordering,      QuestionKind::Ordering,      QuestionKind::Ordering,
    QuestionKind::Ordering,      QuestionKind::Ordering,      QuestionKind::Ordering,      QuestionKind::Ordering};
// Ids the choice questions are drawn from.
inline constexpr int kMaxChoiceId = 399;
// Marked rows a draw needs at the least.
inline constexpr int kTypingSlots = 3;
inline constexpr int kOrderingSlots = 12;

struct Drawn {
  std::string ids;
  std::string kinds;
};

// A draw of distinct ids for the slots: choice questions among the exam rows with ids up to
// 399 (a repeat drawn again among 1 to 9 first), typing among the rows marked Pickup, word
// ordering among those marked BlockPickup. Nothing, with an error logged, when the master
// data has too few rows for it.
std::optional<Drawn> Draw(const GameMaster& master);

// Logs an error and returns false when the master data has too few marked rows for a draw.
bool CheckMarkedRows(const GameMaster& master);

// A peer's set: exactly 20 decimal ids, each of a row of the exam list; nothing otherwise.
std::optional<std::vector<int>> ParseIds(std::string_view text, const GameMaster& master);
// Exactly 20 decimal kinds from 0 to 4; nothing otherwise.
std::optional<std::vector<QuestionKind>> ParseKinds(std::string_view text);

}  // namespace question_set
