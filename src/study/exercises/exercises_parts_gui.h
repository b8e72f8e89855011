#pragma once

#include "engine/game_object.h"
#include "engine/ui/geometry.h"
#include "frame/layout/metrics.h"

class ExercisesManager;
class SelectClassControl;
class SelectControl;
class QuestionImageControl;
class AnswerControl;
class ResultControl;

// The views of the practice scene, each built under the canvas and wired to its control.
namespace exercises_scene {

// The height the persistent header takes at the top of the screen, and the scene's own bars.
using metrics::kHeaderHeight;
constexpr float kFooterHeight = 170;

// Back from a question to the list of its level, with the persistent header shown again.
void ReturnToQuestionList(const engine::Ref<ExercisesManager>& manager);

// A view filling the canvas within the insets, hidden until the switcher shows it.
engine::Ref<engine::GameObject> AddView(const engine::Ref<engine::GameObject>& canvas, const char* name, float bottom,
                                        float top);

engine::Ref<engine::GameObject> BuildLevelList(const engine::Ref<engine::GameObject>& canvas,
                                               const engine::Ref<SelectClassControl>& control);
engine::Ref<engine::GameObject> BuildQuestionList(const engine::Ref<engine::GameObject>& canvas,
                                                  const engine::Ref<SelectControl>& control);
engine::Ref<engine::GameObject> BuildQuestionView(const engine::Ref<engine::GameObject>& canvas,
                                                  const engine::Ref<ExercisesManager>& manager,
                                                  const engine::Ref<QuestionImageControl>& control);
engine::Ref<engine::GameObject> BuildAnswerView(const engine::Ref<engine::GameObject>& canvas,
                                                const engine::Ref<ExercisesManager>& manager,
                                                const engine::Ref<AnswerControl>& control);
engine::Ref<engine::GameObject> BuildResultView(const engine::Ref<engine::GameObject>& canvas,
                                                const engine::Ref<ExercisesManager>& manager,
                                                const engine::Ref<ResultControl>& control);

}  // namespace exercises_scene
