/*
 * Assembles the practice scene: one root object carries the manager, the view switcher and the
 * controllers, and a canvas holds five switchable views, a hidden sentence panel and two bars. The
 * controllers are created and stored on the manager first, because the view builders receive them
 * as arguments. Button presses go back through the manager, which moves between the views. The
 * title bar and the back button start hidden, since the scene opens on the level list.
 */
#include "study/exercises/exercises_gui.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/scene/change_scene.h"
#include "player/player_core.h"
#include "study/exercises/answer_control.h"
#include "study/exercises/exercises_manager.h"
#include "study/exercises/exercises_parts_gui.h"
#include "study/exercises/exercises_popups_gui.h"
#include "study/exercises/practice_numbering.h"
#include "study/exercises/question_image_control.h"
#include "study/exercises/result_control.h"
#include "study/exercises/select_class_control.h"
#include "study/exercises/select_control.h"
#include "study/exercises/shown_while_active.h"
#include "study/exercises/teach_control.h"

namespace {

using screen_layout::AddButton;
using screen_layout::AddText;
using namespace exercises_scene;

engine::Ref<engine::GameObject> AddBar(const engine::Ref<engine::GameObject>& canvas, const char* name, bool top,
                                       float height) {
  auto bar = ui::CreateUiObject(name, canvas);
  // The anchors span the full width at one edge, so a width delta of 0 means as wide as the canvas
  // and the height is taken as given. With the pivot on the same edge, the top bar extends
  // downwards and the bottom bar upwards, both staying inside the canvas.
  auto rect = ui::RectOf(bar);
  rect->anchorMin = {0, top ? 1.0f : 0.0f};
  rect->anchorMax = {1, top ? 1.0f : 0.0f};
  rect->pivot = {0.5f, top ? 1.0f : 0.0f};
  rect->anchoredPosition = {0, 0};
  rect->sizeDelta = {0, height};
  bar->AddComponent<ui::Image>()->color = palette::kExercisesBar;
  return bar;
}

// The title bar of the question screens: the question's title and the way back to its list.
engine::Ref<engine::GameObject> BuildTitleBar(const engine::Ref<engine::GameObject>& canvas,
                                              const engine::Ref<ExercisesManager>& manager) {
  auto bar = AddBar(canvas, "Header", true, kHeaderHeight);
  auto title = AddText(bar, "QuestionTitle", "", 56, {0.5f, 0.5f}, {640, 120}, {0, 0});
  title->color = ui::Color::White();
  auto list = AddButton(bar, "ListButton", "一覧", {0, 0.5f}, {200, 110}, {130, 0}, palette::kDecline);
  list.button->onClick.AddListener([manager] { ReturnToQuestionList(manager); });
  // The manager keeps the text, so the title can change with the question without rebuilding the
  // bar.
  manager->_questionText = title;
  bar->SetActive(false);
  return bar;
}

// The bottom bar of the lists: home, and on the question list back to the level list.
engine::Ref<engine::GameObject> BuildBottomBar(const engine::Ref<engine::GameObject>& canvas,
                                               const engine::Ref<ExercisesManager>& manager,
                                               const engine::Ref<engine::GameObject>& questionList) {
  auto bar = AddBar(canvas, "Footer", false, kFooterHeight);
  auto back = AddButton(bar, "BackButton", "もどる", {0.5f, 0.5f}, {380, 120}, {-220, 0}, palette::kDecline);
  // Prev leaves the choice of the view to the manager; the button itself knows nothing of the
  // current one.
  back.button->onClick.AddListener([manager] {
    if (manager) manager->Prev();
  });
  back.object->SetActive(false);  // the level list shows first
  // The back button belongs to the bar, not to the question list, so this component on the list
  // ties its visibility to that view. The level list has nothing to go back to.
  questionList->AddComponent<ShownWhileActive>()->target = back.object;
  auto home = AddButton(bar, "HomeButton", "ホーム", {0.5f, 0.5f}, {380, 120}, {220, 0}, palette::kAccept);
  BindChangeScene(home.object, Scenes::Home);
  return bar;
}

// The two-text panel of a sentence and its meaning; the scene keeps it hidden.
void BuildTeachPanel(const engine::Ref<engine::GameObject>& canvas, TeachConrtol& control) {
  // The control is taken by reference and its two texts are set here, so it must already exist;
  // the scene builder dereferences the manager's teachC for this call.
  auto panel = ui::CreateUiObject("Teach", canvas);
  ui::RectOf(panel)->Place({0.5f, 0.5f}, {1000, 400});
  panel->AddComponent<ui::Image>()->color = palette::kPanel;
  control._english = AddText(panel, "English", "", 48, {0.5f, 0.5f}, {940, 150}, {0, 80});
  control._japanese = AddText(panel, "Japanese", "", 40, {0.5f, 0.5f}, {940, 150}, {0, -80});
  panel->SetActive(false);
}

}  // namespace

void exercises_scene::ReturnToQuestionList(const engine::Ref<ExercisesManager>& manager) {
  if (!manager) return;
  // The player header is switched on again before the list opens, and is skipped when there is no
  // PlayerCore.
  if (auto header = PlayerCore::Instance()) header->SwitchHeader(true);
  // The grade is worked out from the current question's id, so the player returns to the list that
  // question belongs to, not to the level list.
  manager->ViewQuestion(practice::GradeOfQuestion(manager->_question.Id));
}

void BuildExercisesScene() {
  // Registered before anything else, so the templates are in place before a button of this scene
  // can ask for a popup.
  RegisterExercisesPopupTemplates();

  auto root = engine::GameObject::Create("ExercisesManager");
  auto switcher = root->AddComponent<SwitchObject>();
  auto manager = root->AddComponent<ExercisesManager>();
  manager->switchobject = switcher;
  manager->selectClassC = root->AddComponent<SelectClassControl>();
  manager->selectC = root->AddComponent<SelectControl>();
  manager->teachC = root->AddComponent<TeachConrtol>();
  manager->questionImageC = root->AddComponent<QuestionImageControl>();
  manager->answerC = root->AddComponent<AnswerControl>();
  manager->resultC = root->AddComponent<ResultControl>();

  auto canvas = ui::CreateCanvas("Canvas");
  canvas->AddComponent<ui::Image>()->color = palette::kExercisesBackground;
  auto levelList = BuildLevelList(canvas, manager->selectClassC);
  auto questionList = BuildQuestionList(canvas, manager->selectC);
  auto question = BuildQuestionView(canvas, manager, manager->questionImageC);
  auto answer = BuildAnswerView(canvas, manager, manager->answerC);
  auto result = BuildResultView(canvas, manager, manager->resultC);
  // These copy the references as they are now, so whatever sets the two buttons on questionImageC
  // has to run earlier. The result controller then works on the same objects as the question view,
  // not on buttons of its own.
  manager->resultC->_answerButton = manager->questionImageC->_switchbutton;
  manager->resultC->_resultButton = manager->questionImageC->_resultButton;
  switcher->_objects = {levelList, questionList, question, answer, result};
  // The level list is the view the player starts on; this matches the back button being hidden at
  // first.
  levelList->SetActive(true);

  BuildTeachPanel(canvas, *manager->teachC);
  manager->_headerObj = BuildTitleBar(canvas, manager);
  // Needs the finished question list, because the bar attaches its back button's visibility to
  // that object.
  manager->_hutterObj = BuildBottomBar(canvas, manager, questionList);
}
