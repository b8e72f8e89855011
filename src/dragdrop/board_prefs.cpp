/*
 * Stores a position as two text entries under one id and reads them back as a pair.
 */
#include "dragdrop/board_prefs.h"

#include "base/text/number_text.h"
#include "platform/save/save_file.h"

namespace dragdrop {

void SavePosition(const std::string& id, ui::Vec2 position) {
  platform::save::SaveBatch()
      .String(id + "X", base::text::FormatFloat(position.x))
      .String(id + "Y", base::text::FormatFloat(position.y))
      .Save();
}

std::optional<ui::Vec2> LoadPosition(const std::string& id) {
  const auto x = base::text::ParseFloat(platform::save::LoadString(id + "X"));
  const auto y = base::text::ParseFloat(platform::save::LoadString(id + "Y"));
  // Half a pair, or text that does not parse, counts as no position.
  if (!x || !y) return std::nullopt;
  return ui::Vec2{*x, *y};
}

// Looks at X alone, so LoadPosition can still come back empty.
bool HasSavedPosition(const std::string& id) { return platform::save::KeyExists(id + "X"); }

}  // namespace dragdrop
