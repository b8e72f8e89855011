#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/paths/data_folder.h"
#include "desktop/font.h"
#include "desktop/offscreen.h"
#include "engine/assets/catalog.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "home/home_gui.h"
#include "player/player_core.h"

namespace {

std::shared_ptr<const ui::Sprite> SpriteAt(const std::string& address) {
  auto texture = std::make_shared<ui::Texture>();
  if (auto file = assets::Resolve(address)) texture->file = *file;
  auto sprite = std::make_shared<ui::Sprite>();
  sprite->texture = texture;
  return sprite;
}

engine::Ref<engine::GameObject> Item(const std::string& name, const engine::Ref<engine::GameObject>& parent,
                                     ui::Vec2 anchor, ui::Vec2 size, ui::Vec2 position = {}) {
  auto object = ui::CreateUiObject(name, parent);
  ui::RectOf(object)->Place(anchor, size, position);
  return object;
}

engine::Ref<ui::Text> Label(const engine::Ref<engine::GameObject>& parent, const std::string& text, int size,
                            ui::Color color) {
  auto object = ui::CreateUiObject("Label", parent);
  ui::RectOf(object)->Stretch(16, 0, 16, 0);
  auto label = object->AddComponent<ui::Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  return label;
}

// A screen as busy as the home screen: backdrop, header, a masked list of 12 rows with a
// picture, two texts and a button each, a gauge, a spinning gem and a footer of buttons.
engine::Ref<ui::Text> BuildBusyScene() {
  auto canvas = ui::CreateCanvas("Canvas");
  auto backdrop = ui::CreateUiObject("Backdrop", canvas);
  ui::RectOf(backdrop)->Stretch();
  backdrop->AddComponent<ui::Image>()->sprite = SpriteAt("background");

  auto header = Item("Header", canvas, {0.5f, 1}, {1040, 200}, {0, -120});
  header->AddComponent<ui::Image>()->sprite = SpriteAt("panel");
  Item("Badge", header, {0, 0.5f}, {160, 160}, {100, 0})->AddComponent<ui::Image>()->sprite =
      SpriteAt("Assets/AddressResorce/Texture/_ankimage5.png");
  auto score = Label(Item("Score", header, {0.6f, 0.5f}, {600, 120}), "スコア 0", 56, ui::Color::Rgb(40, 40, 40));

  auto list = Item("List", canvas, {0.5f, 0.5f}, {1040, 1300}, {0, -40});
  list->AddComponent<ui::RectMask>();
  auto content = Item("Content", list, {0.5f, 1}, {1040, 12 * 150}, {0, -900});
  const char* words[] = {"りんご", "犬",     "走る",   "うれしい", "本",     "水",
                         "猫",     "食べる", "大きい", "赤い",     "友だち", "眠る"};
  for (int i = 0; i < 12; ++i) {
    auto row = Item("Row" + std::to_string(i), content, {0.5f, 1}, {1000, 140}, {0, -75.0f - 150 * i});
    row->AddComponent<ui::Image>()->sprite = SpriteAt("panel");
    char card[64];
    std::snprintf(card, sizeof card, "Assets/AddressResorce/Texture/q%03d.png", i + 1);
    Item("Picture", row, {0, 0.5f}, {160, 120}, {100, 0})->AddComponent<ui::Image>()->sprite = SpriteAt(card);
    auto title = Label(Item("Word", row, {0.45f, 0.65f}, {460, 60}), words[i], 44, ui::Color::Rgb(30, 30, 30));
    title->alignment = ui::TextAnchor::MiddleLeft;
    Label(Item("Hint", row, {0.45f, 0.3f}, {460, 50}),
          "<color=#e53935>Lv." + std::to_string(i + 1) + "</color> 練習問題", 32, ui::Color::Rgb(90, 90, 90))
        ->alignment = ui::TextAnchor::MiddleLeft;
    auto play = Item("Play", row, {1, 0.5f}, {200, 90}, {-130, 0});
    auto face = play->AddComponent<ui::Image>();
    face->sprite = SpriteAt("button");
    face->color = ui::Color::Rgb(255, 167, 38);
    play->AddComponent<ui::Button>();
    Label(play, "挑戦", 40, ui::Color::White());
  }

  auto gauge = Item("Gauge", canvas, {0, 0}, {180, 180}, {140, 260});
  auto ring = gauge->AddComponent<ui::Image>();
  ring->sprite = SpriteAt("circle");
  ring->color = ui::Color::Rgb(76, 175, 80);
  ring->filled = true;
  ring->fillMethod = ui::Image::FillMethod::Radial360;
  ring->fillAmount = 0.7f;
  auto gem = Item("Gem", canvas, {1, 0}, {140, 140}, {-140, 260});
  gem->AddComponent<ui::Image>()->sprite = SpriteAt("diamond");
  ui::RectOf(gem)->rotationZ = 20;
  for (int i = 0; i < 4; ++i) {
    auto tab = Item("Tab" + std::to_string(i), canvas, {0.125f + 0.25f * i, 0}, {240, 110}, {0, 70});
    tab->AddComponent<ui::Image>()->sprite = SpriteAt("button");
    Label(tab, i == 0 ? "ホーム" : i == 1 ? "試験" : i == 2 ? "バトル" : "ショップ", 36, ui::Color::Rgb(50, 50, 50));
  }
  return score;
}

// A 1080 x 1920 software surface for the screen built so far; none, with the benchmark
// skipped, when it cannot be made.
std::unique_ptr<desktop::Offscreen> OpenOffscreen(benchmark::State& state) {
  auto offscreen = std::make_unique<desktop::Offscreen>(1080, 1920);
  if (offscreen->Ready()) return offscreen;
  state.SkipWithError(offscreen->Error().c_str());
  return nullptr;
}

// Times frames of the screen built so far, after a first frame that paints its texts, and
// counts the graphics a frame draws.
void TimeRedraws(benchmark::State& state) {
  auto offscreen = OpenOffscreen(state);
  if (!offscreen) return;
  offscreen->Draw();
  for (auto _ : state) offscreen->Draw();
  state.counters["graphics"] = static_cast<double>(ui::EventSystem::DrawOrder().size());
}

// One frame of the busy screen at 1080 x 1920 into a software surface; texts already painted.
void BM_DrawBusySceneOffscreen(benchmark::State& state) {
  engine::Engine::Reset();
  desktop::InstallTextMeasurer();
  BuildBusyScene();
  TimeRedraws(state);
  engine::Engine::Reset();
}
BENCHMARK(BM_DrawBusySceneOffscreen)->Unit(benchmark::kMillisecond);

// The same with the score text changing every frame, so that one text is painted again.
void BM_DrawBusySceneWithChangingScore(benchmark::State& state) {
  engine::Engine::Reset();
  desktop::InstallTextMeasurer();
  auto score = BuildBusyScene();
  if (auto offscreen = OpenOffscreen(state)) {
    int points = 0;
    for (auto _ : state) {
      score->text = "スコア " + std::to_string(points += 10);
      offscreen->Draw();
    }
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_DrawBusySceneWithChangingScore)->Unit(benchmark::kMillisecond);

// One frame of the real home screen with its header at 1080 x 1920.
void BM_DrawHomeSceneOffscreen(benchmark::State& state) {
  engine::Engine::Reset();
  base::paths::SetDataFolder(std::filesystem::temp_directory_path() / "lexiquor-bench-home");
  desktop::InstallTextMeasurer();
  BuildHomeScene();
  CreatePlayerHeader();
  engine::Engine::StepFrames(2);  // the header's first frame and its badge texture
  TimeRedraws(state);
  engine::Engine::Reset();
  base::paths::ResetDataFolder();
}
BENCHMARK(BM_DrawHomeSceneOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
