/*
 * Hooks the caller's action to OK; an empty one adds no listener.
 */
#include "frame/popup/popup_static.h"

void PopupPaperChangeInfo::Init(std::function<void()> _action) {
  if (_action && _btnOk) _btnOk->onClick.AddListener(std::move(_action));
}
