#include "player/header/share_settings.h"

#include <cstdlib>
#include <optional>

namespace {

std::optional<ShareSettings>& Override() {
  static std::optional<ShareSettings> settings;
  return settings;
}

}  // namespace

ShareSettings ShareSettings::FromEnvironment() {
  ShareSettings settings;
  const char* url = std::getenv("LEXIQUOR_PLAYLIST_URL");
  if (url != nullptr && *url != '\0') settings.playlistUrl = url;
  return settings;
}

ShareSettings ShareSettings::Current() { return Override() ? *Override() : FromEnvironment(); }

void ShareSettings::Use(ShareSettings settings) { Override() = std::move(settings); }

void ShareSettings::ResetToEnvironment() { Override().reset(); }

std::string ShareText(const ShareSettings& settings) {
  return "オンライン授業を受けよう！\n" + settings.playlistUrl + "\n#Lexiquor";
}
