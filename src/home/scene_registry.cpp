#include "home/scene_registry.h"

#include "frame/scene/placeholder_scene.h"
#include "home/home_scene.h"
#include "home/start/start_scene.h"
#include "platform/engine/scene.h"

void RegisterGameScenes() {
  using engine::SceneManager::Register;
  Register("Start", BuildStartScene);
  Register("Loading", [] { BuildPlaceholderScene("読み込み中", ""); });
  Register("Home", BuildHomeScene);
  Register("Exercises", [] { BuildPlaceholderScene("練習問題", "練習問題はまもなく遊べるようになります。"); });
  Register("Gacha", [] { BuildPlaceholderScene("ガチャ", "ガチャの確率表はまもなく見られるようになります。"); });
  Register("Exam", [] { BuildPlaceholderScene("検定試験", "検定試験はまもなく受けられるようになります。"); });
  Register("Shop", [] { BuildPlaceholderScene("ショップ", "ショップはまもなく開店します。"); });
  Register("Battle", [] { BuildPlaceholderScene("オンラインバトル", "バトルはまもなく遊べるようになります。"); });
}
