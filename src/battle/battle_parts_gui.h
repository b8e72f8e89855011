#pragma once

#include "engine/game_object.h"

struct BattleViews;
class BattleSelectQuestion;

// The views of the Battle scene, each built under the canvas and wired into the controller's
// views.
namespace battle_scene {

// View 0: the lobby and the matching presentation (wires BattleMenu).
engine::Ref<engine::GameObject> BuildLobbyView(const engine::Ref<engine::GameObject>& canvas, BattleViews& views);
// View 1: the question display and the buzz button (wires questionImageC and _AnswerBtn).
engine::Ref<engine::GameObject> BuildQuestionView(const engine::Ref<engine::GameObject>& canvas, BattleViews& views);
// The score board, the question clock and the two banners, above the views while a match
// is played (wires the controller's board, clock and banners).
engine::Ref<engine::GameObject> BuildMatchHud(const engine::Ref<engine::GameObject>& canvas, BattleViews& views);
// View 2: the answer overlay with choices, keys and the word-ordering board (wires answerC).
engine::Ref<engine::GameObject> BuildAnswerView(const engine::Ref<engine::GameObject>& canvas, BattleViews& views);
// The word-ordering board with its answer button, under `parent`.
engine::Ref<BattleSelectQuestion> BuildWordBoard(const engine::Ref<engine::GameObject>& parent);
// View 3: the result with the new-battle and ranking buttons (wires resultC).
engine::Ref<engine::GameObject> BuildResultView(const engine::Ref<engine::GameObject>& canvas, BattleViews& views);

}  // namespace battle_scene
