/*
 * Walks the drawn graphics in the event system's order and writes out their texts and buttons.
 */
#include "app/screen_listing.h"

#include "engine/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rich_text.h"

std::string ScreenListing() {
  std::string out = "[" + engine::SceneManager::ActiveSceneName() + "]\n";
  for (const auto& graphic : ui::EventSystem::DrawOrder()) {
    // Zero alpha keeps a graphic out of the listing, even one whose owner is a button.
    if (graphic->color.a <= 0) continue;
    if (auto* text = dynamic_cast<ui::Text*>(graphic.Get()); text && !text->text.empty())
      out += "  " + (text->richText ? ui::StripRichText(text->text) : text->text) + "\n";
    if (auto owner = graphic->Owner(); owner && owner->GetComponent<ui::Button>()) out += "  <" + owner->Path() + ">\n";
  }
  return out;
}
