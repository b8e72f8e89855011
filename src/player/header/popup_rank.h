#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/texture.h"
#include "frame/popup/popup_base.h"

// The grade certificate: the player's name and grade on a background that changes every ten
// grades, with a button that shares a screenshot of it. Opened with Popups::PopupRank.
class PopupRank : public PopupBase {
 public:
  static constexpr int kBackgroundCount = 11;

  engine::Ref<ui::Text> _nameText;
  engine::Ref<ui::Text> _rankText;
  engine::Ref<ui::Image> _targetImage;
  std::vector<std::shared_ptr<const ui::Sprite>> _rankBG;  // kBackgroundCount, by grade band

  // Shows the record's name and grade. Without a passed exam there is no grade: the popup
  // removes itself at the end of the frame. `_action`, when set, runs on close after the base
  // handling.
  void Init(std::function<void()> _action);
  // The background for grade `_rank`.
  void UpdateNinteisho(int _rank);
  // The share button: the header takes the screenshot and opens the share sheet.
  void SNSShare();
};

// Registers the certificate's template under its Popups address, unless one is registered.
void RegisterPopupRankTemplate();
