/*
 * Builds the shade that marks a button as locked. It is no raycast target, so presses still reach
 * the button beneath it.
 */
#include "frame/widgets/select_button.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

engine::Ref<engine::GameObject> AddLockCover(const engine::Ref<engine::GameObject>& button, ui::Color shade) {
  auto lock = ui::CreateUiObject("Lock", button);
  ui::RectOf(lock)->Stretch();
  auto image = lock->AddComponent<ui::Image>();
  image->color = shade;
  image->raycastTarget = false;
  return lock;
}
