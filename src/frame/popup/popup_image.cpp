/*
 * Adds the caller's action behind the base listener of the close button, then requests the
 * picture.
 */
#include "frame/popup/popup_image.h"

#include "frame/pelbin/pelbin_extensions.h"

void PopupImage::Init(const std::string& _imagePath, std::function<void()> _action) {
  if (_action && _btnClose) _btnClose->onClick.AddListener(std::move(_action));
  PelbinExtensions::SetTextureAsync(_image, _imagePath, nullptr);
}
