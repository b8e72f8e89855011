#include "cloud/version/version_message.h"

#include <limits>

#include "frame/layout/screen_layout.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/popup_message.h"
#include "platform/ui/rect_transform.h"

namespace {

constexpr int kSmallestFont = 28;

void KeepLinesWhole(ui::Text& text) {
  const float width = ui::RectOf(text.Owner())->sizeDelta.x;
  const float unwrapped = screen_layout::WrappedHeight(text.text, text.fontSize, std::numeric_limits<float>::max());
  while (text.fontSize > kSmallestFont && screen_layout::WrappedHeight(text.text, text.fontSize, width) > unwrapped)
    text.fontSize -= 2;
}

}  // namespace

void OpenVersionMessage(const std::string& message, std::function<void()> onOk) {
  PelbinExtensions::Open<PopupMessage>(Popups::PopupMessage, [message, onOk](engine::Ref<PopupMessage> popup) {
    popup->Init(message, onOk);
    if (popup->_text) KeepLinesWhole(*popup->_text);
  });
}
