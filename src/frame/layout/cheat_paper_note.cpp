/*
 * Builds a paper note that an animator shows and hides. The IsOpen flag switches between Closed
 * and Open, and AnimatedFade links the image and text to that state. The text starts empty and is
 * returned with the animator, so the caller can fill one and drive the other.
 */
#include "frame/layout/cheat_paper_note.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/scene/animated_fade.h"

namespace screen_layout {

CheatPaperNote AddCheatPaperNote(const engine::Ref<engine::GameObject>& parent, ui::Vec2 anchor, ui::Vec2 size,
                                 ui::Vec2 position, int fontSize) {
  auto paper = ui::CreateUiObject("CheatPaper", parent);
  ui::RectOf(paper)->Place(anchor, size, position);
  auto note = paper->AddComponent<ui::Image>();
  note->color = palette::kCheatPaperNote;
  // Lets pointer events reach what lies beneath; Text turns its own target off.
  note->raycastTarget = false;
  auto text = AddText(paper, "Text", "", fontSize, {0.5f, 0.5f}, {size.x - 40, size.y - 20}, {0, 0});

  auto animator = paper->AddComponent<anim::Animator>();
  animator->AddState({"Closed", 1, true, "", {}});
  animator->AddState({"Open", 1, true, "", {}});
  animator->AddTransition({"Closed", "Open", "", "IsOpen", true});
  animator->AddTransition({"Open", "Closed", "", "IsOpen", false});
  animator->SetInteger("Method", 1);  // fade the note and its text alike
  auto fade = paper->AddComponent<AnimatedFade>();
  fade->animator = animator;
  fade->graphics = {note, text};
  // Must match the state name added above.
  fade->shownStates = {"Open"};
  return {text, animator};
}

}  // namespace screen_layout
