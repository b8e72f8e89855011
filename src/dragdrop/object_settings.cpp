/*
 * Carries one object through a drag: pick-up, following the pointer, and the drop onto a panel or
 * the way back. PointerDown checks the locks and moves the object under SecondCanvas, Update
 * follows the board's PointerPosition, and PointerUp looks for a panel that takes it. DropActions
 * then moves ids in the board's shared table, where the order of steps matters because each reads
 * what the former ones wrote.
 */
#include "dragdrop/object_settings.h"

#include <algorithm>

#include "base/log/log.h"
#include "dragdrop/board_geometry.h"
#include "dragdrop/board_prefs.h"
#include "dragdrop/drag_drop_manager.h"

void ObjectSettings::Awake() {
  thisRT = ui::RectOf(Owner());
  // The home parent, to which the object returns after each drag.
  thisParent = Owner()->Parent();
  // The shared board is set in the manager's Start, so it can still be null here; the methods
  // below check for that.
  if (!DDM) DDM = DragDropManager::DDM;
}

void ObjectSettings::Update() { DragObject(); }

void ObjectSettings::DragObject() {
  if (!PDown || !thisRT) return;
  SetMousePos();
  ui::Vec2 to = MousePos;
  if (DDM && DDM->DraggingModes == DragDropManager::DragModes::DoNotChange)
    to = to + ui::Vec2{differenceX, differenceY};
  dragdrop::SetWorldPosition(*thisRT, to);
}

void ObjectSettings::SetMousePos() {
  if (DDM) MousePos = DDM->PointerPosition;
}

void ObjectSettings::PointerDown(const std::string& state) {
  // PDown keeps a second press from restarting a drag under way, which would overwrite CurrentPos.
  if (state != "User" || !UserControl || PDown || !DDM) return;
  if (PassesLockTest()) BeginDragging();
}

void ObjectSettings::PointerUp() {
  if (!PDown) return;
  // Follows the pointer once more, so that the drop is judged at the release point and not at the
  // last update's.
  DragObject();
  CheckObjectPos();
}

// An object not yet dropped is free. Otherwise the panel decides first: LockObject holds it,
// DoNotLockObject frees it even if the object has its own lock, and in other states the object's
// lock counts. A dropped object that the table does not show cannot be picked up.
bool ObjectSettings::PassesLockTest() const {
  if (!Dropped) return true;
  if (!DDM) return false;
  const int k = DDM->SlotOf(Id);
  if (k < 0 || k >= static_cast<int>(DDM->AllPanels.size()) || !DDM->AllPanels[k]) return false;
  const auto lock = DDM->AllPanels[k]->LockObject;
  if (lock == PanelSettings::ObjectLockStates::LockObject) return false;
  return !(LockObject && lock != PanelSettings::ObjectLockStates::DoNotLockObject);
}

void ObjectSettings::BeginDragging() {
  // Where a failed drop returns to, and where a switched object is sent.
  CurrentPos = dragdrop::WorldPosition(*thisRT);
  dragdrop::SetParentKeepingPosition(Owner(), DDM->SecondCanvas);
  if (DDM->DraggingModes == DragDropManager::DragModes::DoNotChange) {
    SetMousePos();
    // The grab offset: an object at x 100 grabbed at 90 keeps 10, so a pointer at 150 puts it at
    // 160.
    differenceX = CurrentPos.x - MousePos.x;
    differenceY = CurrentPos.y - MousePos.y;
  }
  PDown = true;
  OnBeginDragging.Invoke();
}

void ObjectSettings::CheckObjectPos() {
  PDown = false;
  CheckStatus = false;
  if (!DDM) {
    dragdrop::SetParentKeepingPosition(Owner(), thisParent);
    return;
  }
  const ui::Vec2 at = dragdrop::WorldPosition(*thisRT);
  // The first panel that takes the object is the only one: a pivot on the edge two frames
  // share must not enter the object in both.
  for (size_t i = 0; i < DDM->AllPanels.size() && !CheckStatus; ++i) {
    const auto& panel = DDM->AllPanels[i];
    auto rect = panel ? panel->GetComponent<ui::RectTransform>() : engine::Ref<ui::RectTransform>();
    if (!rect || !rect->ContainsCanvasPoint(at)) continue;
    if (FilterPanels && std::find(AllowedPanels.begin(), AllowedPanels.end(), panel->Id) == AllowedPanels.end())
      continue;
    // A panel that refuses leaves CheckStatus false, and the search goes on to the next panel
    // under the pivot.
    PanelDropTools(static_cast<int>(i));
  }
  if (!CheckStatus) {
    if (ReturnSmoothly) {
      DDM->SmoothMove(engine::Ref<ObjectSettings>(std::static_pointer_cast<ObjectSettings>(shared_from_this())),
                      CurrentPos, ReturnSpeed);
    } else {
      dragdrop::SetWorldPosition(*thisRT, CurrentPos);
      SavePosition(CurrentPos);
    }
    OnDragDropFailed.Invoke();
  }
  dragdrop::SetParentKeepingPosition(Owner(), thisParent);
}

// Refuses while the object held there is still returning, or when the panel forbids replacement.
// The object's own id is no obstacle, so it can be dropped back where it lay.
bool ObjectSettings::PanelDropTools(int i) {
  const std::string& held = DDM->IdManager[i];
  if (!held.empty() && held != Id) {
    for (const auto& other : DDM->ObjectsWithId(held))
      if (other->OnReturning) return false;
    if (DDM->AllPanels[i]->ObjectReplacement == PanelSettings::ObjectReplace::NotAllowed) return false;
  }
  CheckStatus = true;
  DropActions(i);
  return true;
}

void ObjectSettings::DropActions(int i) {
  auto& panel = *DDM->AllPanels[i];
  // A copy, because the slot is overwritten below while the former id is still needed.
  const std::string former = DDM->IdManager[i];
  const bool displaces = !former.empty() && former != Id;
  ReturnObjectTool();
  if (!StayDroppedPos && !ReturnObject && panel.ObjectPosition != PanelSettings::ObjectPosStates::DroppedPosition) {
    const ui::Vec2 p = dragdrop::WorldPosition(*DDM->AllPanels[i]->GetComponent<ui::RectTransform>());
    dragdrop::SetWorldPosition(*thisRT, p);
  }
  SavePosition(dragdrop::WorldPosition(*thisRT));

  bool switched = false;
  if (displaces && panel.ObjectReplacement == PanelSettings::ObjectReplace::Allowed) {
    bool formerDefault = false;
    for (const auto& other : DDM->ObjectsWithId(former)) formerDefault = formerDefault || other->DefaultPanel;
    // A switch needs an old slot to give away. An object that has none makes ObjectsSwitching
    // return false, and the former object is sent to its starting position instead.
    if (SwitchObjects || DefaultPanel || formerDefault) {
      switched = ObjectsSwitching(i);
      if (!switched) ObjectsReplacement(i);
    } else {
      base::log::Info("オブジェクトを入れ替えます:オブジェクト番号" + std::to_string(i));
      ObjectsReplacement(i);
    }
  }

  // Looked up only now: after a switch the old slot normally holds the other object's id, so p is
  // -1 and the exit event that ObjectsSwitching raised is not raised again below.
  const int p = DDM->SlotOf(Id);
  if (p != -1 && DDM->IsMultiPanel(p)) {
    if (!switched) DDM->AllPanels[p]->RemoveMultiObject(Id);
    SetPrevPanelId(p);
  }
  if (DDM->IsMultiPanel(i)) {
    SetPrevPanelId(p);
    panel.SetMultiObject(Id);
  }
  // Empties the old slot before InsertDisplaced looks for a gap, so that the displaced ids can
  // move into it.
  if ((!SwitchObjects && !DefaultPanel) || DDM->IdManager[i].empty()) SetPrevPanelId(p);

  // Only a panel that allows replacement moves its former object on; a collecting panel keeps
  // it underneath, in its list.
  if (displaces && !switched && panel.ObjectReplacement == PanelSettings::ObjectReplace::Allowed)
    InsertDisplaced(i, former);

  // Runs after the drop has settled and clears ids left twice in the table; ClearBoard cancels it.
  Invoke("DelayObjSet", kRefreshDelay, [this] { DelayObjSet(); });
  // InsertDisplaced starts beside slot i and leaves it alone, so the new id is written here.
  DDM->SetPanelObject(i, Id);
  // SetPanelObject may have moved the frames, so the object is placed on its panel again.
  if (panel.ObjectPosition == PanelSettings::ObjectPosStates::PanelPosition)
    dragdrop::SetWorldPosition(*thisRT, dragdrop::WorldPosition(*panel.GetComponent<ui::RectTransform>()));

  panel.OnObjectDropped.Invoke();
  if (p != -1 && DDM->AllPanels[p]) DDM->AllPanels[p]->OnObjectExit.Invoke();
  OnDroppedSuccessfully.Invoke();
}

// The displaced ids move one slot toward the nearest empty slot: to the right when there is one
// after slot i, otherwise to the left, so that no id falls off the table. With no empty slot
// at all the displaced object stays replaced.
void ObjectSettings::InsertDisplaced(int i, std::string carried) {
  auto& ids = DDM->IdManager;
  const int n = static_cast<int>(ids.size());
  int step = 0;
  for (int j = i + 1; j < n && step == 0; ++j)
    if (ids[j].empty()) step = 1;
  for (int j = i - 1; j >= 0 && step == 0; --j)
    if (ids[j].empty()) step = -1;
  if (step == 0) return;
  std::vector<std::string> placed;
  // With {A, B, C} and A dropped on slot 2, the old slot is empty and C is carried left: slot 1
  // takes C, slot 0 takes B, and the table is {B, C, C} until DropActions writes A into slot 2.
  for (int j = i + step; j >= 0 && j < n; j += step) {
    base::log::Info("cacheID:" + ids[j]);
    std::string next = ids[j];
    ids[j] = carried;
    placed.push_back(carried);
    // Stops at the gap, or at an id already placed, which needs no second slot.
    if (next.empty() || std::find(placed.begin(), placed.end(), next) != placed.end()) break;
    carried = next;
  }
}

void ObjectSettings::ReturnObjectTool() {
  if (ReturnObject)
    dragdrop::SetWorldPosition(*thisRT, CurrentPos);
  else
    Dropped = true;
}

// Gives the former object the dragged one's old slot and place. Slot i must still hold the former
// id, so this runs before DropActions writes the new one.
bool ObjectSettings::ObjectsSwitching(int i) {
  const int p = DDM->SlotOf(Id);
  if (p == -1) return false;
  for (const auto& other : DDM->ObjectsWithId(DDM->IdManager[i])) {
    if (DDM->IsMultiPanel(p)) {
      DDM->AllPanels[p]->RemoveMultiObject(Id);
      DDM->AllPanels[p]->SetMultiObject(other->Id);
    }
    DDM->SetPanelObject(p, other->Id);
    dragdrop::DrawLast(other->Owner());
    if (MoveSmoothly) {
      DDM->SmoothMove(other, CurrentPos, MovementSpeed);
    } else if (other->thisRT) {
      dragdrop::SetWorldPosition(*other->thisRT, CurrentPos);
      other->SavePosition(CurrentPos);
    }
  }
  if (DDM->AllPanels[p]) DDM->AllPanels[p]->OnObjectExit.Invoke();
  return true;
}

void ObjectSettings::ObjectsReplacement(int i) {
  for (const auto& other : DDM->ObjectsWithId(DDM->IdManager[i])) {
    // An object already sent back is not sent again.
    if (!other->Dropped) continue;
    other->Dropped = false;
    if (ReplaceSmoothly) {
      DDM->SmoothMove(other, other->FirstPos, ReplacementSpeed);
    } else if (other->thisRT) {
      dragdrop::SetWorldPosition(*other->thisRT, other->FirstPos);
      other->SavePosition(other->FirstPos);
    }
  }
}

// Shows what remains in a slot after its object left: nothing, or the last id in a collecting
// panel's list. The leaving id must be off that list first, or it could be shown again.
void ObjectSettings::SetPrevPanelId(int index) {
  if (index == -1) return;
  const auto& panel = DDM->AllPanels[index];
  if (!DDM->IsMultiPanel(index) || panel->PanelIdManager.empty())
    DDM->SetPanelObject(index, "");
  else
    DDM->SetPanelObject(index, panel->PanelIdManager.back());
}

// Ids are settled first, as widths follow from them and positions from the widths.
void ObjectSettings::DelayObjSet() {
  if (!DDM) return;
  DDM->ReflashIdManager();
  DDM->ReflashPanelSize();
  DDM->ReflashPanelPositions();
}

void ObjectSettings::SavePosition(ui::Vec2 position) const {
  if (DDM && DDM->SaveStates) dragdrop::SavePosition(Id, position);
}
