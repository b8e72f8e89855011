#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "desktop/font.h"
#include "desktop/offscreen.h"
#include "engine/assets/catalog.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

// Frames a question's picture is drawn: one second at 60 fps, shorter than any question lasts.
constexpr int kFramesPerQuestion = 60;
constexpr int kQuestionsPerList = 500;    // q001..q500 then e001..e500
constexpr int kPicturesPerLevel = 5 + 5;  // a level's questions and exam questions
constexpr double kMegabyte = 1 << 20;

std::shared_ptr<const ui::Sprite> SpriteAt(const std::string& address) {
  auto texture = std::make_shared<ui::Texture>();
  if (auto file = assets::Resolve(address)) texture->file = *file;
  auto sprite = std::make_shared<ui::Sprite>();
  sprite->texture = texture;
  return sprite;
}

std::string QuestionPicture(int index) {
  char address[64];
  std::snprintf(address, sizeof address, "Assets/AddressResorce/Texture/%c%03d.png",
                index < kQuestionsPerList ? 'q' : 'e', index % kQuestionsPerList + 1);
  return address;
}

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMegabyte;
}

engine::Ref<engine::GameObject> Item(const engine::Ref<engine::GameObject>& parent, ui::Vec2 anchor, ui::Vec2 size,
                                     ui::Vec2 position) {
  auto object = ui::CreateUiObject("Item", parent);
  ui::RectOf(object)->Place(anchor, size, position);
  return object;
}

// A question screen (backdrop, panel, picture, word) showing every question picture in turn,
// each for kFramesPerQuestion frames. The figure is the bytes of the pictures the renderer
// holds after all 1,000, beside those after the first level's ten.
void BM_ShowEveryQuestionPicture(benchmark::State& state) {
  engine::Engine::Reset();
  desktop::InstallTextMeasurer();
  auto canvas = ui::CreateCanvas("Canvas");
  auto backdrop = ui::CreateUiObject("Backdrop", canvas);
  ui::RectOf(backdrop)->Stretch();
  backdrop->AddComponent<ui::Image>()->sprite = SpriteAt("background");
  Item(canvas, {0.5f, 0.5f}, {1000, 1100}, {0, 200})->AddComponent<ui::Image>()->sprite = SpriteAt("panel");
  auto picture = Item(canvas, {0.5f, 0.5f}, {800, 600}, {0, 300})->AddComponent<ui::Image>();
  auto word = Item(canvas, {0.5f, 0.5f}, {900, 160}, {0, -200})->AddComponent<ui::Text>();
  word->fontSize = 72;

  // A small window: the pictures' bytes do not depend on its size, the frames' time does.
  desktop::Offscreen offscreen(270, 480);
  if (!offscreen.Ready()) {
    state.SkipWithError(offscreen.Error().c_str());
    return;
  }
  double oneLevel = 0, all = 0, rssOneLevel = 0, rssAll = 0;
  for (auto _ : state) {
    for (int index = 0; index < 2 * kQuestionsPerList; ++index) {
      picture->sprite = SpriteAt(QuestionPicture(index));
      word->text = "問題 " + std::to_string(index + 1);
      for (int frame = 0; frame < kFramesPerQuestion; ++frame) offscreen.Draw();
      if (index + 1 == kPicturesPerLevel) {
        oneLevel = static_cast<double>(offscreen.GetRenderer()->PictureBytes());
        rssOneLevel = ResidentMegabytes();
      }
    }
    all = static_cast<double>(offscreen.GetRenderer()->PictureBytes());
    rssAll = ResidentMegabytes();
  }
  state.counters["picture_MB"] = all / kMegabyte;
  state.counters["one_level_MB"] = oneLevel / kMegabyte;
  state.counters["x_one_level"] = oneLevel > 0 ? all / oneLevel : 0;
  state.counters["rss_MB"] = rssAll;
  state.counters["rss_one_level_MB"] = rssOneLevel;
  state.counters["x_one_level_rss"] = rssOneLevel > 0 ? rssAll / rssOneLevel : 0;
  engine::Engine::Reset();
}
BENCHMARK(BM_ShowEveryQuestionPicture)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
