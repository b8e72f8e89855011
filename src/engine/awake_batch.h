#pragma once

namespace engine {

// While one lives, the awake and enable hooks of components added are held back; they run,
// in the order the components were added, when the outermost batch ends. Scene and template
// builders use it so that every object exists before any hook runs.
class AwakeBatch {
 public:
  AwakeBatch();
  ~AwakeBatch();
  AwakeBatch(const AwakeBatch&) = delete;
  AwakeBatch& operator=(const AwakeBatch&) = delete;
};

}  // namespace engine
