/*
 * Builds a canvas with a background, a title, a note and one button. BindChangeScene gives the
 * button its way to Home, and since isAd keeps its default of false, the press loads that scene
 * without asking for an ad.
 */
#include "frame/scene/placeholder_gui.h"

#include "engine/ui/canvas.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/scene/change_scene.h"

void BuildPlaceholderScene(const std::string& title, const std::string& note) {
  auto canvas = ui::CreateCanvas("Canvas");
  canvas->AddComponent<ui::Image>()->color = palette::kPlaceholderBackground;
  screen_layout::AddText(canvas, "Title", title, 80, {0.5f, 0.7f}, {1000, 140}, {0, 0});
  screen_layout::AddText(canvas, "Note", note, 44, {0.5f, 0.55f}, {900, 200}, {0, 0});
  auto back = screen_layout::AddButton(canvas, "HomeButton", "ホームへ戻る", {0.5f, 0.25f}, {640, 150}, {0, 0},
                                       palette::kNavigate);
  BindChangeScene(back.object, Scenes::Home);
}
