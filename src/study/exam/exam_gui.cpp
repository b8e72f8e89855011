/*
 * Builds the exam scene: one controller object with animator, view switcher and ExamManager, then
 * a canvas with four views and the list menu. The builders store their controls in the manager,
 * which later drives them through the switcher.
 */
#include "study/exam/exam_gui.h"

#include "engine/anim/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "frame/layout/palette.h"
#include "frame/switch/switch_object.h"
#include "study/exam/exam_manager.h"
#include "study/exam/exam_parts_gui.h"
#include "study/exam/exam_popups_gui.h"
#include "study/exam/exam_question_image_control.h"

namespace {

// The stopwatch's animator: each warning plays "Warning" once.
void AddTimerAnimator(const engine::Ref<engine::GameObject>& object) {
  // "Warning" can be entered from any state by the trigger "IsPlay", which
  // ExamManager::CheckTimeCountFlag sets, and falls back to "Idle" when it ends.
  auto animator = object->AddComponent<anim::Animator>();
  animator->AddState({"Idle", 1, true, "", {}});
  animator->AddState({"Warning", 0.5, false, "Idle", {}});
  animator->AddTransition({"", "Warning", "IsPlay"});
}

}  // namespace

void BuildExamScene() {
  RegisterExamPopupTemplates();

  auto controllerObject = engine::GameObject::Create("ExamManager");
  // Added before ExamManager, whose Awake fetches the Animator from this same object.
  AddTimerAnimator(controllerObject);
  auto switcher = controllerObject->AddComponent<SwitchObject>();
  auto manager = controllerObject->AddComponent<ExamManager>();
  manager->switchobject = switcher;

  auto canvas = ui::CreateCanvas("Canvas");
  canvas->AddComponent<ui::Image>()->color = palette::kSceneBackground;

  auto list = exam_scene::BuildListView(canvas, *manager);
  // Also fills manager->questionImageC, which is dereferenced for the menu below, so this call has
  // to come first.
  auto question = exam_scene::BuildQuestionView(canvas, *manager);
  auto howTo = exam_scene::BuildHowToView(canvas, manager);
  auto result = exam_scene::BuildResultView(canvas, manager);
  // Hidden while a question is on, shown again by the way back to the list.
  manager->questionImageC->_selectButton = exam_scene::BuildListMenu(canvas, manager);

  // The order is the contract with ExamManager's view constants: kListView 0, kQuestionView 1,
  // kHowToView 2, kResultView 3.
  switcher->_objects = {list, question, howTo, result};
  for (size_t i = 1; i < switcher->_objects.size(); ++i) switcher->_objects[i]->SetActive(false);
}
