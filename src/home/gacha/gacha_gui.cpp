/*
 * Lays out the gacha scene and ties its buttons to the controller. The draw buttons come from a
 * table holding each one's count, and the rates button follows below them. Listeners hold a
 * reference to the controller and check it at each press, so a press after it is gone does
 * nothing.
 */
#include "home/gacha/gacha_gui.h"

#include "engine/ui/canvas.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "home/gacha/gacha_controller.h"

namespace {

using screen_layout::AddButton;
using screen_layout::AddText;

struct DrawButton {
  const char* name;
  const char* label;
  int count;
};
constexpr DrawButton kDrawButtons[] = {{"DrawOnceButton", "1回引く", 1}, {"DrawTenButton", "10回引く", 10}};

}  // namespace

void BuildGachaScene() {
  auto controller = engine::GameObject::Create("GachaController")->AddComponent<GachaController>();
  auto canvas = ui::CreateCanvas("Canvas");
  canvas->AddComponent<ui::Image>()->color = palette::kSceneBackground;

  AddText(canvas, "Title", "ガチャ", 90, {0.5f, 1}, {1000, 150}, {0, -330});
  AddText(canvas, "Guide", "出てくるアイテムと確率を\n確かめられます", 44, {0.5f, 1}, {1000, 160}, {0, -500});

  // Height as a fraction of the canvas: the draw buttons take 0.52 and 0.40, and the rates button
  // gets the 0.28 left after the loop. Another table entry would push it down by 0.12.
  float y = 0.52f;
  for (const auto& draw : kDrawButtons) {
    auto button = AddButton(canvas, draw.name, draw.label, {0.5f, y}, {760, 160}, {0, 0}, palette::kGacha);
    // `count` is copied because `draw` ends with its turn of the loop, long before a press.
    button.button->onClick.AddListener([controller, count = draw.count] {
      if (auto* gacha = controller.Get()) gacha->DrawGacha(count);
    });
    y -= 0.12f;
  }
  auto rates = AddButton(canvas, "RatesButton", "排出確率", {0.5f, y}, {760, 160}, {0, 0}, palette::kNavigate);
  rates.button->onClick.AddListener([controller] {
    if (auto* gacha = controller.Get()) gacha->OpenGachaDetail();
  });
}
