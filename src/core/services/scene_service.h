#pragma once

#include <functional>
#include <vector>

enum class Scenes : int;

// The one way scenes change. Its pending one-shot actions run at the next scene change.
class SceneService {
 public:
  std::vector<std::function<void()>> OnLoadSceneList;

  // Runs the pending actions, records and reports the view, picks the music and hands the
  // change to the scene transition (the presentation frame implements it).
  void LoadScene(Scenes scene);
};
