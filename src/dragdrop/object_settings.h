#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/event.h"
#include "engine/ui/geometry.h"
#include "engine/ui/rect_transform.h"

class DragDropManager;

// A draggable object of the board: its id, its options, and its pick-up, follow and release.
class ObjectSettings : public engine::Component {
 public:
  static constexpr double kRefreshDelay = 0.1;

  engine::Ref<DragDropManager> DDM;
  engine::Ref<ui::RectTransform> thisRT;
  engine::Ref<engine::GameObject> thisParent;
  ui::Vec2 CurrentPos;
  ui::Vec2 MousePos;
  ui::Vec2 FirstPos;
  ui::Vec2 FirstScale{1, 1};
  bool PDown = false;
  bool CheckStatus = false;
  bool DefaultPanel = false;
  bool Dropped = false;
  bool OnReturning = false;
  float differenceX = 0;
  float differenceY = 0;
  std::string Id;
  bool UserControl = true;
  bool ReturnSmoothly = false;
  float ReturnSpeed = 1;
  bool StayDroppedPos = false;
  bool ScaleOnDropped = false;
  ui::Vec2 DropScale{1, 1};
  bool LockObject = false;
  bool ReturnObject = false;
  bool ReplaceSmoothly = false;
  float ReplacementSpeed = 1;
  bool SwitchObjects = false;
  bool MoveSmoothly = false;
  float MovementSpeed = 1;
  bool FilterPanels = false;
  std::vector<std::string> AllowedPanels;
  ui::Event<> OnBeginDragging;
  ui::Event<> OnDragDropFailed;
  ui::Event<> OnDroppedSuccessfully;

  // A press by the player ("User"); ignored when UserControl is off.
  void PointerDown(const std::string& state);
  // Ends a drag of this object, whatever else changed since the pick-up; a release of an
  // object that was not picked up does nothing.
  void PointerUp();

  // The release: which panel takes the object.
  void CheckObjectPos();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void DragObject();
  bool PassesLockTest() const;
  void BeginDragging();
  void SetMousePos();
  bool PanelDropTools(int i);
  void DropActions(int i);
  void ReturnObjectTool();
  bool ObjectsSwitching(int i);
  void ObjectsReplacement(int i);
  void SetPrevPanelId(int index);
  void InsertDisplaced(int i, std::string carried);
  void DelayObjSet();
  void SavePosition(ui::Vec2 position) const;
};
