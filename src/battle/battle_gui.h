#pragma once

// The scene "Battle": the lobby and matching, the four question kinds with the answer input
// and the word-ordering board, the score board and clock, and the result, laid out for the
// 1080 x 1920 portrait screen.
void BuildBattleScene();
