/*
 * Both functions measure the wrapped height of a text against the popup's laid-out rectangles and
 * lower the font in steps of two until it fits or is down to kSmallestFont. FitMessageToText only
 * measures `text`; writing it to the popup is left to the caller.
 */
#include "frame/popup/message_fit.h"

#include <algorithm>
#include <limits>

#include "engine/ui/rect_transform.h"
#include "frame/layout/screen_layout.h"

namespace {

constexpr float kTallestPanel = 1760;
constexpr int kSmallestFont = 28;

}  // namespace

void FitMessageToText(PopupMessage& popup, const std::string& text) {
  if (!popup._text || !popup._text->Owner()->Parent()) return;
  auto message = ui::RectOf(popup._text->Owner());
  auto panel = ui::RectOf(popup._text->Owner()->Parent());
  const float width = message->sizeDelta.x;
  const float top = -message->anchoredPosition.y - message->sizeDelta.y / 2;  // from the panel's top
  // A panel 700 high with a message 300 high needs 400 for its other parts, so the text may take
  // up to 1760 - 400 = 1360.
  const float room = kTallestPanel - (panel->sizeDelta.y - message->sizeDelta.y);

  int fontSize = popup._text->fontSize;
  while (fontSize > kSmallestFont && screen_layout::WrappedHeight(text, fontSize, width) > room) fontSize -= 2;
  const float grow =
      std::max(0.0f, std::min(room, screen_layout::WrappedHeight(text, fontSize, width)) - message->sizeDelta.y);
  popup._text->fontSize = fontSize;
  panel->sizeDelta.y += grow;
  message->sizeDelta.y += grow;
  // Keeps the top edge in place: with y = -250 and height 300 the top is 100; grown to 500, y
  // becomes -350.
  message->anchoredPosition.y = -(top + message->sizeDelta.y / 2);
}

void KeepMessageLinesWhole(PopupMessage& popup) {
  if (!popup._text) return;
  ui::Text& text = *popup._text;
  const float width = ui::RectOf(text.Owner())->sizeDelta.x;
  const float unwrapped = screen_layout::WrappedHeight(text.text, text.fontSize, std::numeric_limits<float>::max());
  while (text.fontSize > kSmallestFont && screen_layout::WrappedHeight(text.text, text.fontSize, width) > unwrapped)
    text.fontSize -= 2;
}
