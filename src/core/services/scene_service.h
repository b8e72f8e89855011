#pragma once

#include <functional>
#include <vector>

// The one way scenes change. Its pending one-shot actions run at the next scene change.
class SceneService {
 public:
  std::vector<std::function<void()>> OnLoadSceneList;
};
