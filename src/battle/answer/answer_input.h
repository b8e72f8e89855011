#pragma once

// How the answer overlay takes an answer: one of three choices, letters on the keys, or word tiles
// put in order.
enum class AnswerInput : int { Choice = 0, Typing = 1, Ordering = 2 };
