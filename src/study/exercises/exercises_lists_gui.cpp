/*
 * Builds the two list screens of the scene: levels in a three-column scrolling grid, and questions
 * in one fixed column. Each builder creates a hidden view, adds a title and a continue button,
 * then lays out an empty grid container. The buttons inside the grid are not made here: the
 * control receives the container and a function that makes one button, and both are set before the
 * builder returns. The flag opensAQuestion runs through both paths and silences the click sound
 * where a voice is heard instead.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/metrics.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/widgets/select_button.h"
#include "study/exercises/exercises_parts_gui.h"
#include "study/exercises/grid_layout.h"
#include "study/exercises/select_class_control.h"
#include "study/exercises/select_control.h"

namespace exercises_scene {
namespace {

using screen_layout::AddButton;
using screen_layout::AddText;

// Three level cells of 300 with two gaps of 30 take 960 across, which fits the 1000 left by the
// scroll area's side insets of 40 on a 1080 screen.
constexpr ui::Vec2 kLevelCell{300, 150};
constexpr ui::Vec2 kQuestionCell{760, 140};
constexpr float kListTop = 310;  // below the list's title and continue button

// One list button: its title, a lock mark over it, and the content that its click calls.
template <class Content>
NodeTemplate ListButton(ui::Vec2 size, bool opensAQuestion) {
  // The size and the flag are captured by value because the control keeps this function after
  // ListButton has returned.
  return [size, opensAQuestion](const engine::Ref<engine::GameObject>& parent) {
    auto button = AddButton(parent, "Node", "", {0, 1}, size, {0, 0}, palette::kExercises);
    if (opensAQuestion) screen_layout::RemoveClickSound(button.button);  // its voice
    button.label->fontSize = 46;
    auto lock = AddLockCover(button.object, palette::kLevelLockCover);
    auto mark = AddText(lock, "Mark", "未解放", 30, {0.5f, 0}, {size.x, 44}, {0, 26});
    mark->color = ui::Color::White();
    // The content gets the lock cover as well as the button, so the cover has to exist before this
    // call.
    AddSelectContent<Content>(button, lock);
    return button.object;
  };
}

// The list's title and continue button.
void AddListHead(const engine::Ref<engine::GameObject>& view, const std::string& title, SelectListControl& control,
                 bool opensAQuestion) {
  AddText(view, "Title", title, 56, {0.5f, 1}, {1000, 100}, {0, -70});
  auto recommend = AddButton(view, "RecommendButton", "", {0.5f, 1}, metrics::kWideButton, {0, -215}, palette::kAccept);
  if (opensAQuestion) screen_layout::RemoveClickSound(recommend.button);  // its voice
  recommend.label->fontSize = 44;
  control._recommendBtn = recommend.button;
  control._recommendText = recommend.label;
}

// A container anchored at the top of `parent`, as tall as its grid needs.
engine::Ref<engine::GameObject> AddGridContent(const engine::Ref<engine::GameObject>& parent, int columns,
                                               ui::Vec2 cell) {
  auto content = ui::CreateUiObject("Content", parent);
  ui::RectOf(content)->StretchAlongTop(0);
  auto grid = content->AddComponent<GridLayout>();
  grid->columns = columns;
  grid->cellSize = cell;
  grid->spacing = {30, 30};
  return content;
}

}  // namespace

// The switcher is what makes a view visible, so each one starts inactive. Stretch takes its insets
// in the order left, bottom, right, top.
engine::Ref<engine::GameObject> AddView(const engine::Ref<engine::GameObject>& canvas, const char* name, float bottom,
                                        float top) {
  auto view = ui::CreateUiObject(name, canvas);
  ui::RectOf(view)->Stretch(0, bottom, 0, top);
  view->SetActive(false);
  return view;
}

engine::Ref<engine::GameObject> BuildLevelList(const engine::Ref<engine::GameObject>& canvas,
                                               const engine::Ref<SelectClassControl>& control) {
  auto view = AddView(canvas, "LevelList", kFooterHeight, kHeaderHeight);
  AddListHead(view, "レベルを選ぼう", *control, false);

  auto scroll = ui::CreateUiObject("Scroll", view);
  // The top inset leaves kListTop free for the head, so the scrolled buttons are cut off below the
  // continue button by the mask.
  ui::RectOf(scroll)->Stretch(40, 20, 40, kListTop);
  scroll->AddComponent<ui::Image>()->color = palette::kPanel;  // takes the drags
  scroll->AddComponent<ui::RectMask>();
  auto content = AddGridContent(scroll, 3, kLevelCell);
  scroll->AddComponent<ui::ScrollRect>()->content = content;

  control->_createParent = content;
  control->_createNodeObj = ListButton<SelectClassContent>(kLevelCell, false);
  return view;
}

engine::Ref<engine::GameObject> BuildQuestionList(const engine::Ref<engine::GameObject>& canvas,
                                                  const engine::Ref<SelectControl>& control) {
  auto view = AddView(canvas, "QuestionList", kFooterHeight, kHeaderHeight);
  AddListHead(view, "演習を選ぼう", *control, true);

  auto area = ui::CreateUiObject("Questions", view);
  // The position is that of the centre, so half the height of 900 is added to kListTop: the centre
  // lies at -760 and the top edge at -310. This area has no mask or scrolling. Five rows of 140
  // with gaps of 30 take 820 and fit, while a sixth would need 990.
  ui::RectOf(area)->Place({0.5f, 1}, {800, 900}, {0, -kListTop - 450});
  auto content = AddGridContent(area, 1, kQuestionCell);

  control->_createParent = content;
  control->_createNodeObj = ListButton<SelectContent>(kQuestionCell, true);
  return view;
}

}  // namespace exercises_scene
