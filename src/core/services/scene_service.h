#pragma once

#include <functional>
#include <string>
#include <vector>

enum class Scenes : int;

// The one way scenes change. Its pending one-shot actions run at the next scene change.
class SceneService {
 public:
  // Picks the music and hands the change to the scene transition; filled by the presentation
  // frame. Without it the scene loads directly.
  static inline std::function<void(const std::string& sceneName)> PresentHook;

  std::vector<std::function<void()>> OnLoadSceneList;

  // Runs the pending actions, records and reports the view, then presents the change.
  void LoadScene(Scenes scene);
};
