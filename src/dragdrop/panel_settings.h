#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/event.h"

class DragDropManager;

// A drop panel of the board: its id and its rules for the objects dropped on it.
class PanelSettings : public engine::Component {
 public:
  enum class ObjectPosStates { UseObjectSettings, DroppedPosition, PanelPosition };
  enum class ObjectLockStates { UseObjectSettings, LockObject, DoNotLockObject };
  enum class ObjectReplace { Allowed, NotAllowed, MultiObjectMode };

  std::string Id;
  ObjectPosStates ObjectPosition = ObjectPosStates::UseObjectSettings;
  ObjectLockStates LockObject = ObjectLockStates::UseObjectSettings;
  ObjectReplace ObjectReplacement = ObjectReplace::Allowed;
  ui::Event<> OnObjectDropped;
  ui::Event<> OnObjectExit;
  // The objects on a MultiObjectMode panel, in drop order.
  std::vector<std::string> PanelIdManager;
  engine::Ref<DragDropManager> DDM;

  void SetMultiObject(const std::string& ObjectId);
  void RemoveMultiObject(const std::string& ObjectId);
  void SaveObjectsList() const;
  void LoadObjectsList();

 private:
  bool Saving() const;
};
