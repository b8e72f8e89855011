/*
 * Builds the answer overlay below the score board and stores the widgets in BattleAnswerControl,
 * which drives them afterwards. BuildAnswerView creates the view and its control first, because
 * each helper writes the references it makes into that control. The choices, the clear button and
 * the cheat button call back into the control, while the letter keys are only handed over in
 * lists. The choices, the typing area and the "Block" area that later receives the word-ordering
 * board cover nearly the same rectangle, so showing two of them at once would stack them.
 */
#include <string>

#include "battle/answer/battle_answer_control.h"
#include "battle/battle_parts_gui.h"
#include "battle/match/battle_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/cheat_paper_note.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"

namespace battle_scene {
namespace {

using screen_layout::AddButton;
using screen_layout::AddImage;
using screen_layout::AddText;

constexpr int kLetterKeys = 8;
constexpr int kKeysPerRow = 4;

// The remaining seconds and the gauge under the question line.
void AddCountdown(const engine::Ref<engine::GameObject>& view, BattleAnswerControl& control) {
  auto gauge = ui::CreateUiObject("Gauge", view);
  // The position is the centre: the gauge reaches from x = -460 to 300, and the timer text, 140
  // wide around 400, starts at 330, which leaves 30 between them.
  ui::RectOf(gauge)->Place({0.5f, 1}, {760, 36}, {-80, -400});
  auto back = gauge->AddComponent<ui::Image>();
  back->color = palette::kCountdownTrack;
  back->raycastTarget = false;
  auto fill = AddImage(gauge, "Fill", {0.5f, 0.5f}, {760, 36}, {0, 0});
  fill->color = palette::kCountdownFill;
  // Without this the picture would keep its own proportions instead of covering the whole 760 x 36
  // track.
  fill->preserveAspect = false;
  fill->filled = true;
  control._fillImage = fill;
  control._timerText = AddText(view, "TimerText", "", 72, {0.5f, 1}, {140, 100}, {400, -400});
}

// The three choices; choice k answers with k.
void AddChoices(const engine::Ref<engine::GameObject>& view, BattleAnswerControl& control) {
  auto choices = ui::CreateUiObject("Choices", view);
  ui::RectOf(choices)->Place({0.5f, 1}, {1000, 560}, {0, -750});
  // Pointers to the three separately named fields, so the loop can fill them by index.
  engine::Ref<ui::Text>* labels[] = {&control._ansText1, &control._ansText2, &control._ansText3};
  auto self = engine::RefTo(&control);
  for (int k = 0; k < 3; ++k) {
    // Rows are 190 apart and 150 high, so 40 stays free between them. The centres lie at -80, -270
    // and -460, and the last row ends at -535, inside the 560 of the group.
    auto choice = AddButton(choices, "Choice" + std::to_string(k), "", {0.5f, 1}, {860, 150},
                            {0, -80.0f - 190.0f * static_cast<float>(k)}, palette::kAnswerChoice);
    choice.label->fontSize = 52;
    choice.label->color = ui::Color::White();
    *labels[k] = choice.label;
    screen_layout::RemoveClickSound(choice.button);  // the verdict sounds
    // k is captured by value, so each button keeps its own number after the loop has moved on. The
    // control is held as a Ref and tested, since a press comes long after this function has
    // returned.
    choice.button->onClick.AddListener([self, k] {
      if (self) self->AnswerButton(k);
    });
  }
  control._answerObj = choices;
}

// The typed letters, two rows of letter keys and the clear button.
void AddTyping(const engine::Ref<engine::GameObject>& view, BattleAnswerControl& control) {
  auto typing = ui::CreateUiObject("Typing", view);
  ui::RectOf(typing)->Place({0.5f, 1}, {1000, 640}, {0, -790});
  auto box = ui::CreateUiObject("TypedBox", typing);
  ui::RectOf(box)->Place({0.5f, 1}, {800, 120}, {0, -60});
  auto boxImage = box->AddComponent<ui::Image>();
  boxImage->color = ui::Color::White();
  boxImage->raycastTarget = false;
  control._manualText = AddText(box, "Typed", "", 64, {0.5f, 0.5f}, {780, 110}, {0, 0});

  for (int i = 0; i < kLetterKeys; ++i) {
    // Keys fill row by row: i = 5 gives row 1, column 1, so its centre is x = -330 + 220 = -110
    // and y = -230 - 180 = -410.
    const int row = i / kKeysPerRow;
    const int column = i % kKeysPerRow;
    auto key = AddButton(typing, "Key" + std::to_string(i), "", {0.5f, 1}, {200, 160},
                         {-330.0f + 220.0f * static_cast<float>(column), -230.0f - 180.0f * static_cast<float>(row)},
                         palette::kLetterKey);
    key.label->fontSize = 72;
    key.label->color = ui::Color::White();
    // Both lists grow together, so index i means the same key in the button list and in the label
    // list.
    control._manualBtn.push_back(key.button);
    control._manualBtnText.push_back(key.label);
  }

  // The second key row ends at -490 and this button starts at -520, so a tap on the lowest keys
  // does not reach it.
  auto clear = AddButton(typing, "ClearButton", "けす", {0.5f, 1}, {300, 100}, {0, -570}, palette::kDecline);
  clear.label->color = ui::Color::White();
  auto self = engine::RefTo(&control);
  clear.button->onClick.AddListener([self] {
    if (self) self->ResetWard();
  });
  control._manualanswerObj = typing;
}

// The note with the answer; its animator's bool "IsOpen" shows it.
void AddCheatPaper(const engine::Ref<engine::GameObject>& view, BattleAnswerControl& control) {
  // Measured from the bottom edge, the note covers 200 to 350 and the button below it 60 to 180.
  const auto paper = screen_layout::AddCheatPaperNote(view, {0.5f, 0}, {900, 150}, {0, 275}, 44);
  control._cheatText = paper.text;
  control._cheatAnim = paper.animator;

  auto cheat =
      AddButton(view, "CheatButton", "カンニングペーパーを使う", {0.5f, 0}, {640, 120}, {0, 120}, palette::kCheatPaper);
  cheat.label->color = ui::Color::White();
  screen_layout::RemoveClickSound(cheat.button);  // the paper's own sound
  auto self = engine::RefTo(&control);
  cheat.button->onClick.AddListener([self] {
    if (self) self->OpenCheat();
  });
  control._cheatButton = cheat.button;
}

}  // namespace

// BuildQuestionView has to run first, since the buzz button it puts into `views` is copied here.
// The view is returned active; the caller hides it.
engine::Ref<engine::GameObject> BuildAnswerView(const engine::Ref<engine::GameObject>& canvas, BattleViews& views) {
  auto view = ui::CreateUiObject("Answer", canvas);
  // Below the score board, over the whole question, which it keeps from touches.
  ui::RectOf(view)->Stretch(0, 0, 0, 420);
  view->AddComponent<ui::Image>()->color = palette::kSceneBackground;
  auto control = view->AddComponent<BattleAnswerControl>();
  views.answerC = control;
  control->_answerBtn = views._AnswerBtn;

  control->_quesText = AddText(view, "Title", "", 44, {0.5f, 1}, {1000, 130}, {0, -85});
  control->_quesText2 = AddText(view, "Question", "", 46, {0.5f, 1}, {1000, 180}, {0, -250});
  AddCountdown(view, *control);
  AddChoices(view, *control);
  AddTyping(view, *control);

  auto block = ui::CreateUiObject("Block", view);
  ui::RectOf(block)->Place({0.5f, 1}, {1040, 640}, {0, -800});
  // Starts hidden and empty. BuildBattleScene later reaches it through views.answerC and builds
  // the word board under it.
  block->SetActive(false);
  control->_blockObj = block;

  AddCheatPaper(view, *control);
  return view;
}

}  // namespace battle_scene
