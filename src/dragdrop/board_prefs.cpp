#include "dragdrop/board_prefs.h"

#include "platform/save/save_file.h"
#include "platform/text/number_text.h"

namespace dragdrop {

void SavePosition(const std::string& id, ui::Vec2 position) {
  platform::save::SaveBatch()
      .String(id + "X", platform::text::FormatFloat(position.x))
      .String(id + "Y", platform::text::FormatFloat(position.y))
      .Save();
}

std::optional<ui::Vec2> LoadPosition(const std::string& id) {
  const auto x = platform::text::ParseFloat(platform::save::LoadString(id + "X"));
  const auto y = platform::text::ParseFloat(platform::save::LoadString(id + "Y"));
  if (!x || !y) return std::nullopt;
  return ui::Vec2{*x, *y};
}

bool HasSavedPosition(const std::string& id) { return platform::save::KeyExists(id + "X"); }

}  // namespace dragdrop
