#pragma once

// What a battle question asks for. The values are those of the room's question kinds.
enum class QuestionKind : int {
  ChooseEnglish = 0,
  ChooseMeaning = 1,
  Typing = 2,
  Ordering = 3,
  // The game's own draw never names it; a set from the room may.
  Listening = 4,
};
