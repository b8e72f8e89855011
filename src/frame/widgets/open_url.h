#pragma once

#include <string>

#include "engine/game_object.h"
#include "frame/widgets/widget_settings.h"

// Opens a link with the phone's link opener.
class OpenUrl : public engine::Component {
 public:
  std::string setURL = WidgetSettings::Current().officialSiteUrl;

  void OpenLink();
};

// Makes `button`'s presses open `url`; an empty one keeps the official site.
engine::Ref<OpenUrl> BindOpenUrl(const engine::Ref<engine::GameObject>& button, const std::string& url = "");
