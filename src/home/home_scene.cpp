/*
 * Builds the home screen from code: a tinted canvas with the title, a column of mode buttons
 * driven by one table, and last the rewards on the same canvas. Each table row gives a button its
 * object name, label, target scene and colour.
 */
#include "home/home_scene.h"

#include "frame/layout/screen_layout.h"
#include "frame/scene/change_scene.h"
#include "home/rewards/home_rewards.h"
#include "platform/ui/canvas.h"

void BuildHomeScene() {
  auto canvas = ui::CreateCanvas("Canvas");
  canvas->AddComponent<ui::Image>()->color = ui::Color::Rgb(255, 250, 238);
  screen_layout::AddText(canvas, "Title", "ホーム", 90, {0.5f, 0.82f}, {1000, 150}, {0, 0});
  struct Entry {
    const char* name;
    const char* label;
    Scenes scene;
    ui::Color color;
  };
  const Entry entries[] = {
      {"ExercisesButton", "演習", Scenes::Exercises, ui::Color::Rgb(90, 170, 90)},
      {"ExamButton", "検定試験", Scenes::Exam, ui::Color::Rgb(230, 120, 40)},
      {"BattleButton", "オンラインバトル", Scenes::Battle, ui::Color::Rgb(210, 70, 70)},
      {"ShopButton", "ショップ", Scenes::Shop, ui::Color::Rgb(80, 140, 220)},
      {"GachaButton", "ガチャ", Scenes::Gacha, ui::Color::Rgb(160, 100, 200)},
  };
  // Heights are fractions of the canvas: 0.64, 0.53, 0.42, 0.31 and 0.20 for the five rows; a
  // sixth would land at 0.09.
  float y = 0.64f;
  for (const auto& e : entries) {
    auto button = screen_layout::AddButton(canvas, e.name, e.label, {0.5f, y}, {760, 150}, {0, 0}, e.color);
    BindChangeScene(button.object, e.scene);
    y -= 0.11f;
  }
  AddHomeRewards(canvas);
}
