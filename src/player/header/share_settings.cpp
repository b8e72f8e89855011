/*
 * Supplies the text of the screenshot share, with a playlist link that comes from an override or
 * from the environment.
 */
#include "player/header/share_settings.h"

#include <optional>

#include "base/environment/environment.h"
#include "base/reset/global_reset.h"

namespace {

std::optional<ShareSettings>& Override() {
  // Being local to the function, the value is created on first use, whatever the order in which
  // static objects start up.
  static std::optional<ShareSettings> settings;
  return settings;
}

}  // namespace

ShareSettings ShareSettings::FromEnvironment() {
  ShareSettings settings;
  if (auto url = base::environment::Variable("LEXIQUOR_PLAYLIST_URL")) settings.playlistUrl = *url;
  return settings;
}

// Without an override the environment is read anew at each call.
ShareSettings ShareSettings::Current() { return Override() ? *Override() : FromEnvironment(); }

void ShareSettings::Use(ShareSettings settings) { Override() = std::move(settings); }

void ShareSettings::ResetToEnvironment() { Override().reset(); }

std::string ShareText(const ShareSettings& settings) {
  return "オンライン授業を受けよう！\n" + settings.playlistUrl + "\n#Lexiquor";
}

namespace {
// A global reset drops the override, so settings given to Use() do not carry over.
const base::GlobalReset kReset{base::ResetPhase::State, [] { ShareSettings::ResetToEnvironment(); }};
}  // namespace
