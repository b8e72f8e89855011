#pragma once

#include "engine/game_object.h"
#include "frame/layout/metrics.h"

class ExamManager;

// The views of the exam scene, each built under the canvas and wired into the controller.
namespace exam_scene {

// The header draws itself over the top of the screen; views that show it start below.
using metrics::kHeaderHeight;

// View 0, the exam list.
engine::Ref<engine::GameObject> BuildListView(const engine::Ref<engine::GameObject>& canvas, ExamManager& manager);
// The menu at the foot of the list and the how-to page: the how-to page and the way home.
engine::Ref<engine::GameObject> BuildListMenu(const engine::Ref<engine::GameObject>& canvas,
                                              const engine::Ref<ExamManager>& manager);
// View 1: the stopwatch, the picture, the sentences, the choices and the cheat paper.
engine::Ref<engine::GameObject> BuildQuestionView(const engine::Ref<engine::GameObject>& canvas, ExamManager& manager);
// View 2: how exams work.
engine::Ref<engine::GameObject> BuildHowToView(const engine::Ref<engine::GameObject>& canvas,
                                               const engine::Ref<ExamManager>& manager);
// View 3: the result.
engine::Ref<engine::GameObject> BuildResultView(const engine::Ref<engine::GameObject>& canvas,
                                                const engine::Ref<ExamManager>& manager);

}  // namespace exam_scene
